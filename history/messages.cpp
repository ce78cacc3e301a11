#include "history/messages.h"

#include <cstdio>

namespace {
TStderrMessages defaultSink;
// Each thread has its own sink in force: a worker thread that records the warnings of its own work
// neither sees nor takes over the messages of the user-interface thread.
thread_local TMessages* current = &defaultSink;

void writeLine(const char* prefix, std::string_view text) {
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}
} // namespace

void TStderrMessages::Warning(std::string_view text) {
    writeLine("", text);
}
void TStderrMessages::Information(std::string_view text) {
    writeLine("", text);
}
void TStderrMessages::Error(std::string_view text) {
    writeLine("", text);
}
TSaveAnswer TStderrMessages::AskSave(std::string_view text) {
    writeLine("", text);
    return TSaveAnswer::No;
}
bool TStderrMessages::AskYesNo(std::string_view text) {
    writeLine("", text);
    return false;
}
void TStderrMessages::Beep() {}

TMessages& Messages() {
    return *current;
}

void SetMessages(TMessages* sink) {
    current = sink ? sink : &defaultSink;
}

TScopedMessages::TScopedMessages(TMessages& sink) : FPrevious(current) {
    current = &sink;
}
TScopedMessages::~TScopedMessages() {
    current = FPrevious;
}
