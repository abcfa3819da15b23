#pragma once

#include <string>
#include <utility>

namespace viruvu::platform {

// Why the file system could not do what it was asked. Most failures are the
// system's own and carry its words ("Permission denied"); the others are the
// file system's own refusals, which the program words for the user
// (driver/messages.cpp), each with what it names.
struct Failure {
  enum class Kind {
    none,
    system,                  // `detail`: the system's words
    link_not_followed,       // a link in a shared directory, another user's
    not_regular,             // a pipe, socket or device where a file should be
    directory,               // a directory where a file should be
    device,                  // a device's name, such as NUL
    quote_kept,              // `detail`: the path before a quote no name holds
    read_only,               // a file marked read-only
    owner_not_kept,          // `detail`: the owner, "name (number)"
    group_not_kept,          // `detail`: the group, likewise
    permissions_unreadable,  // the old file cannot be read for its permissions
    acl_not_kept,            // `detail`: the first error the copy reported
    attributes_not_kept,     // likewise
    held_copy,               // `detail`: the system's words; `folder`: where the copy is
    held_copy_short,         // the copy took or gave back fewer bytes, with no reason
    not_lockable,            // `detail`: the system's words for why the file takes no lock
    lock_denied,             // `detail`: the name of a lock another user made for no one else
  };

  Failure() = default;
  // The system's words as a failure of its own; none when there are none.
  Failure(std::string words)  // NOLINT(google-explicit-constructor): words are failures
      : kind(words.empty() ? Kind::none : Kind::system), detail(std::move(words)) {}
  Failure(const char* words) : Failure(std::string(words)) {}  // NOLINT
  Failure(Kind refusal, std::string what = {}) : kind(refusal), detail(std::move(what)) {}
  // A failure of the temporary copy a standard stream's list is held in,
  // in `folder` (empty when the system could not say which folder).
  static Failure of_held_copy(const Failure& reason, std::string folder) {
    Failure failure(Kind::held_copy, reason.detail);
    failure.folder = std::move(folder);
    return failure;
  }

  bool empty() const { return kind == Kind::none; }
  bool operator==(const Failure&) const = default;

  Kind kind = Kind::none;
  std::string detail;
  std::string folder;
};

}  // namespace viruvu::platform
