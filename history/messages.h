#pragma once
// The program's one channel for telling the user something: warnings, information, errors, the save
// question at shutdown and the beep. The windows install a message-box implementation, the command-line
// tool one that writes to stderr, the tests a recorder that scripts its answers. Texts are UTF-8.

#include <string>
#include <string_view>

enum class TSaveAnswer { Yes, No, Cancel };

class TMessages {
public:
    virtual ~TMessages() = default;
    // A modal warning with a single OK button.
    virtual void Warning(std::string_view text) = 0;
    // The information box (used by the import summary and the save step).
    virtual void Information(std::string_view text) = 0;
    // The error box for failures no operation handles (input/output errors, the settings store).
    virtual void Error(std::string_view text) = 0;
    // The save question at shutdown: Yes, No or Cancel.
    virtual TSaveAnswer AskSave(std::string_view text) = 0;
    // Any other question, with the answers Yes (true) and No. A sink that cannot ask answers No.
    virtual bool AskYesNo(std::string_view text) {
        (void)text;
        return false;
    }
    // The system beep.
    virtual void Beep() = 0;
};

// Writes every message to stderr, one line each; the save question and every other question answer No. This
// is the sink in force until another one is installed.
class TStderrMessages : public TMessages {
public:
    void Warning(std::string_view text) override;
    void Information(std::string_view text) override;
    void Error(std::string_view text) override;
    TSaveAnswer AskSave(std::string_view text) override;
    bool AskYesNo(std::string_view text) override;
    void Beep() override;
};

// The sink in force on the calling thread. Every thread starts with the stderr sink.
TMessages& Messages();

// Installs a sink on the calling thread for the lifetime of this object and puts the previous one back
// afterwards.
class TScopedMessages {
public:
    explicit TScopedMessages(TMessages& sink);
    ~TScopedMessages();
    TScopedMessages(const TScopedMessages&) = delete;
    TScopedMessages& operator=(const TScopedMessages&) = delete;

private:
    TMessages* FPrevious;
};

// Installs a sink on the calling thread for the rest of the run (nullptr restores the stderr sink). The
// caller keeps the sink alive while it is installed.
void SetMessages(TMessages* sink);
