// The program under test on Windows: CreateProcessW with pipes for its
// standard streams, polled with PeekNamedPipe, and TerminateProcess for a
// kill.

#include <windows.h>

#include <cwchar>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/windows_text.h"
#include "tests/run_program.h"

namespace viruvu::testing {
namespace {

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

void close_handle(HANDLE& handle) {
  if (handle != nullptr) ::CloseHandle(handle);
  handle = nullptr;
}

// One argument as the C runtime's command-line parsing reads it back: in
// quotes, with the backslashes before a quote doubled.
std::wstring quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

// A pipe whose `ours` end stays with the test and whose other end the
// program inherits.
void make_pipe(HANDLE& read, HANDLE& write, bool ours_is_read) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  check(::CreatePipe(&read, &write, &inherited, 0), "CreatePipe");
  ::SetHandleInformation(ours_is_read ? read : write, HANDLE_FLAG_INHERIT, 0);
}

// The test's own environment with the changes `launch` asks for, as the
// block CreateProcessW takes: NAME=VALUE strings, each ended by a NUL, and
// one more NUL after them. Windows' names are of any case.
std::wstring environment_block(const Launch& launch) {
  std::map<std::wstring, std::wstring> variables;
  wchar_t* own = ::GetEnvironmentStringsW();
  for (const wchar_t* entry = own; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
    const std::wstring text = entry;
    const std::size_t equals = text.find(L'=', 1);  // "=C:=C:\\..." begins with one
    variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  ::FreeEnvironmentStringsW(own);
  for (const auto& [name, value] : launch.environment) {
    const std::wstring wide = platform::widen(name);
    std::erase_if(variables, [&](const auto& variable) {
      return ::CompareStringOrdinal(variable.first.c_str(), -1, wide.c_str(), -1, TRUE) ==
             CSTR_EQUAL;
    });
    if (value) variables[wide] = platform::widen(*value);
  }
  std::wstring block;
  for (const auto& [name, value] : variables) block += name + L"=" + value + L'\0';
  return block + L'\0';
}

// Starts the program. Wine, loaded by a suite that runs two tests at a
// time, now and then fails to start a process at all; the program has then
// not run, and is started again, a few times.
bool start_process(const std::wstring& binary, std::wstring& command, std::wstring& environment,
                   STARTUPINFOW& startup, PROCESS_INFORMATION& started) {
  constexpr int kAttempts = 5;
  for (int attempt = 1;; ++attempt) {
    if (::CreateProcessW(binary.c_str(), command.data(), nullptr, nullptr, TRUE,
                         CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup,
                         &started)) {
      return true;
    }
    if (attempt == kAttempts) return false;
    ::Sleep(200);
  }
}

}  // namespace

struct Program::Process {
  HANDLE process = nullptr;
  HANDLE in = nullptr, out = nullptr, err = nullptr;  // the test's ends
  bool killed = false;
};

Program::Program(const std::vector<std::string>& arguments, const Launch& launch)
    : process_(std::make_unique<Process>()) {
  check(
      launch.output != Launch::Output::full_device && launch.user < 0 && launch.file_size_limit < 0,
      "no such launch on Windows");
  HANDLE child_in, child_out, child_err;
  make_pipe(child_in, process_->in, false);
  make_pipe(process_->out, child_out, true);
  make_pipe(process_->err, child_err, true);
  // Closed before the program starts, however soon it writes: a write into
  // a pipe whose reader closes only later may well succeed.
  if (launch.output == Launch::Output::closed_pipe) close_handle(process_->out);
  if (!launch.output_file.empty()) {
    ::CloseHandle(child_out);
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    child_out = ::CreateFileW(platform::widen(launch.output_file).c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    check(child_out != INVALID_HANDLE_VALUE, "CreateFileW");
  }

  const std::wstring binary =
      platform::widen(launch.program.empty() ? std::string(VIRUVU_BINARY) : launch.program);
  std::wstring command = quoted(binary);
  if (!launch.typed.empty()) command += L" " + platform::widen(launch.typed);
  for (const auto& argument : arguments) command += L" " + quoted(platform::widen(argument));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = child_in;
  startup.hStdOutput = child_out;
  startup.hStdError = child_err;
  PROCESS_INFORMATION started{};
  std::wstring environment = environment_block(launch);
  const bool created = start_process(binary, command, environment, startup, started);
  ::CloseHandle(child_in);
  ::CloseHandle(child_out);
  ::CloseHandle(child_err);
  check(created, ("CreateProcessW: error " + std::to_string(::GetLastError())).c_str());
  ::CloseHandle(started.hThread);
  process_->process = started.hProcess;
}

Program::~Program() {
  if (process_->process != nullptr) {
    kill();
    wait();
  }
}

bool Program::read_output(int timeout_ms) {
  Process& p = *process_;
  const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(timeout_ms);
  HANDLE* streams[2] = {&p.out, &p.err};
  std::string* texts[2] = {&raw_out_, &raw_err_};
  while (p.out != nullptr || p.err != nullptr) {
    bool read = false;
    for (int i = 0; i < 2; ++i) {
      HANDLE& stream = *streams[i];
      DWORD available = 0;
      if (stream == nullptr) continue;
      if (!::PeekNamedPipe(stream, nullptr, 0, nullptr, &available, nullptr)) {
        close_handle(stream);  // the program closed its end
        read = true;
        continue;
      }
      if (available == 0) continue;
      char buffer[4096];
      DWORD n = 0;
      if (::ReadFile(stream, buffer, sizeof buffer, &n, nullptr) && n > 0) {
        texts[i]->append(buffer, n);
      }
      read = true;
    }
    if (read) {
      run_.raw_out = raw_out_;
      run_.out = normalised_line_ends(raw_out_);
      run_.err = normalised_line_ends(raw_err_);
      return true;
    }
    if (timeout_ms >= 0 && ::GetTickCount64() >= deadline) return false;
    ::Sleep(1);
  }
  return false;
}

void Program::finish_input(const std::string& input) {
  if (process_->in != nullptr && !input.empty()) {
    DWORD written = 0;
    ::WriteFile(process_->in, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
  }
  close_handle(process_->in);
}

void Program::kill() { process_->killed = ::TerminateProcess(process_->process, 1) != 0; }

ProgramRun Program::wait() {
  close_handle(process_->in);
  while (read_output(-1)) {
  }
  ::WaitForSingleObject(process_->process, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process_->process, &code);
  close_handle(process_->process);
  run_.status = process_->killed ? -1 : static_cast<int>(code);
  return run_;
}

}  // namespace viruvu::testing
