#include "platform/windows_standard_streams.h"

#include <string>

#include "platform/stream_copy.h"
#include "platform/temporary_name.h"
#include "platform/windows_file_system.h"
#include "platform/windows_long_path.h"
#include "platform/windows_text.h"

namespace viruvu::platform {
namespace {

// The longest name of a file, in UTF-16 units.
constexpr std::size_t kLongestName = 255;

// The user's temporary folder, with the backslash that ends it; empty,
// with the error in GetLastError(), when Windows cannot tell it.
std::wstring temporary_folder() {
  std::wstring folder(MAX_PATH + 1, L'\0');
  const DWORD length = ::GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
  folder.resize(length < folder.size() ? length : 0);
  return folder;
}

// A file of its own in the temporary folder, open for reading and writing,
// shared with no one and deleted when closed. Null, with the reason in
// `failure`, when none can be made there.
std::unique_ptr<File> held_file(Failure& failure) {
  const std::wstring folder = temporary_folder();
  if (folder.empty()) {
    failure = Failure::of_held_copy(system_reason(::GetLastError()), "");
    return nullptr;
  }
  const std::string shown = narrow(folder.substr(0, folder.size() - 1));
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::wstring name =
        long_path_form(folder + widen(temporary_name("viruvu", kLongestName)));
    const HANDLE handle =
        ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
      return std::make_unique<HeldFile>(windows_file(handle), shown);
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      failure = Failure::of_held_copy(system_reason(error), shown);
      return nullptr;
    }
  }
  failure = Failure::of_held_copy(system_reason(ERROR_FILE_EXISTS), shown);
  return nullptr;
}

// One read of `stream`. A pipe whose writer has closed it reports its end
// as a broken pipe.
Received receive(HANDLE stream, std::span<std::uint8_t> block) {
  DWORD got = 0;
  if (::ReadFile(stream, block.data(), static_cast<DWORD>(block.size()), &got, nullptr)) {
    return {.bytes = got, .failure = {}};
  }
  const DWORD error = ::GetLastError();
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {};
  return {.bytes = 0, .failure = system_reason(error)};
}

Failure send(HANDLE stream, std::span<const std::uint8_t> data) {
  while (!data.empty()) {
    DWORD written = 0;
    if (!::WriteFile(stream, data.data(), static_cast<DWORD>(data.size()), &written, nullptr)) {
      return system_reason(::GetLastError());
    }
    // A write that took nothing without failing would never end.
    if (written == 0) return system_reason(ERROR_WRITE_FAULT);
    data = data.subspan(written);
  }
  return {};
}

// A file behind the stream is made as durable as a replaced one; a pipe or
// a console has nothing to flush.
Failure make_durable(HANDLE stream) {
  if (::GetFileType(stream) == FILE_TYPE_DISK && !::FlushFileBuffers(stream)) {
    return system_reason(::GetLastError());
  }
  return {};
}

}  // namespace

std::unique_ptr<File> read_handle(HANDLE stream, Failure& failure) {
  auto held = held_file(failure);
  if (!held) return nullptr;
  failure =
      copy_in([stream](std::span<std::uint8_t> block) { return receive(stream, block); }, *held);
  if (!failure.empty()) return nullptr;
  return held;
}

std::unique_ptr<Replacement> handle_output(HANDLE stream, Failure& failure) {
  auto held = held_file(failure);
  if (!held) return nullptr;
  return std::make_unique<StreamOutput>(
      std::move(held),
      [stream](std::span<const std::uint8_t> block) { return send(stream, block); },
      [stream] { return make_durable(stream); });
}

}  // namespace viruvu::platform
