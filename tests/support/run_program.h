/*
 * Starts a child process with its standard output and error sent to stdout.txt and stderr.txt in
 * the work folder, waits for it without a time limit, then loads both files into the result.
 * Windows goes through one quoted command line, other systems through fork and execv with an
 * argument array. The file names are fixed, so a later run in the same folder overwrites the
 * earlier output and runs at the same time need separate folders.
 */
#pragma once
// Runs a program with arguments and waits for it; its standard output and error go to files, which are
// read back whole. The arguments are UTF-8 text (on Windows passed on as UTF-16, quoted as the C runtime
// splits a command line).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

struct TProgramRun {
    int status = -1; // the exit status; -1 when the program could not run or did not exit normally
    std::string out, err;
};

namespace program_run_detail {

// Binary mode keeps line ends as the program wrote them; a file that cannot be opened reads as an
// empty string.
inline std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#ifdef _WIN32
inline std::wstring Wide(const std::string& utf8) {
    if (utf8.empty())
        return std::wstring();
    // The first call only measures. The length is passed explicitly, so no terminator is counted;
    // a length of zero is an error for this function, hence the early return above.
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// One argument as CommandLineToArgvW and the C runtime read it back.
inline std::wstring Quoted(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote: there they are doubled and one more escapes
        // the quote, so a\"b gets three backslashes before its quote. Before other characters they
        // stay as they are.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    // A trailing run is doubled, or its last backslash would escape the closing quote.
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

inline HANDLE InheritableOutput(const std::filesystem::path& path) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}
#endif

} // namespace program_run_detail

inline TProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                              const std::filesystem::path& work) {
    using namespace program_run_detail;
    const std::filesystem::path outPath = work / "stdout.txt", errPath = work / "stderr.txt";
    TProgramRun run;
#ifdef _WIN32
    std::string failure;
    std::wstring commandLine = Quoted(program.wstring());
    for (const std::string& arg : args)
        commandLine += L" " + Quoted(Wide(arg));
    HANDLE out = InheritableOutput(outPath), err = InheritableOutput(errPath);
    if (out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE) {
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = INVALID_HANDLE_VALUE;
        si.hStdOutput = out;
        si.hStdError = err;
        PROCESS_INFORMATION pi{};
        // The command line must be a writable buffer, and handle inheritance must be on for the
        // child to receive the two output files.
        if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                             &si, &pi)) {
            ::WaitForSingleObject(pi.hProcess, INFINITE);
            DWORD code = 0;
            if (::GetExitCodeProcess(pi.hProcess, &code))
                run.status = static_cast<int>(code);
            ::CloseHandle(pi.hThread);
            ::CloseHandle(pi.hProcess);
        } else {
            failure = "CreateProcessW failed with error " + std::to_string(::GetLastError());
        }
    } else {
        failure = "the output files could not be created: error " + std::to_string(::GetLastError());
    }
    if (out != INVALID_HANDLE_VALUE)
        ::CloseHandle(out);
    if (err != INVALID_HANDLE_VALUE)
        ::CloseHandle(err);
#else
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv)
        raw.push_back(a.data());
    // execv needs a null at the end. The pointers refer into argv, which must not change once they
    // are taken.
    raw.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A failure here or in execv ends the child with 127, which the parent reports as the
        // status. _exit leaves the parent's copied stdio buffers unflushed.
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        execv(raw[0], raw.data());
        _exit(127);
    }
    int wstatus = 0;
    if (pid > 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
        run.status = WEXITSTATUS(wstatus);
#endif
    run.out = ReadFileBytes(outPath);
    run.err = ReadFileBytes(errPath);
#ifdef _WIN32
    if (!failure.empty())
        run.err = failure; // the reason shows in the test's failure
#endif
    return run;
}
