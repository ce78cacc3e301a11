#pragma once
// A message sink for tests: records every message in order and answers the save question and the Yes/No
// questions from scripted queues (Cancel and No when a queue is empty, so an unexpected question never
// saves or changes anything).

#include "history/messages.h"

#include <deque>
#include <string>
#include <vector>

struct TRecordedMessage {
    enum Kind { Warning, Information, Error, AskSave, Beep, AskYesNo } kind;
    std::string text;
    bool operator==(const TRecordedMessage&) const = default;
};

class TRecordingMessages : public TMessages {
public:
    TRecordingMessages() : FScope(*this) {}

    void Warning(std::string_view text) override { add(TRecordedMessage::Warning, text); }
    void Information(std::string_view text) override { add(TRecordedMessage::Information, text); }
    void Error(std::string_view text) override { add(TRecordedMessage::Error, text); }
    TSaveAnswer AskSave(std::string_view text) override {
        add(TRecordedMessage::AskSave, text);
        if (answers.empty())
            return TSaveAnswer::Cancel;
        TSaveAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    bool AskYesNo(std::string_view text) override {
        add(TRecordedMessage::AskYesNo, text);
        if (yesNoAnswers.empty())
            return false;
        const bool a = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return a;
    }
    void Beep() override { add(TRecordedMessage::Beep, {}); }

    // Texts of the recorded messages of one kind, in order.
    std::vector<std::string> texts(TRecordedMessage::Kind kind) const {
        std::vector<std::string> out;
        for (const auto& m : messages)
            if (m.kind == kind)
                out.push_back(m.text);
        return out;
    }
    std::vector<std::string> warnings() const { return texts(TRecordedMessage::Warning); }
    std::vector<std::string> errors() const { return texts(TRecordedMessage::Error); }
    std::vector<std::string> informations() const { return texts(TRecordedMessage::Information); }
    int beeps() const { return static_cast<int>(texts(TRecordedMessage::Beep).size()); }
    void clear() { messages.clear(); }

    std::vector<TRecordedMessage> messages;
    std::deque<TSaveAnswer> answers; // scripted answers for AskSave
    std::deque<bool> yesNoAnswers;   // scripted answers for AskYesNo

private:
    void add(TRecordedMessage::Kind kind, std::string_view text) {
        messages.push_back({kind, std::string(text)});
    }
    TScopedMessages FScope;
};
