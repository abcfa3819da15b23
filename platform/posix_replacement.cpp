#include "platform/posix_replacement.h"

#include <acl/libacl.h>
#include <attr/error_context.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/posix_interrupt_cleanup.h"

namespace viruvu::platform {
namespace {

std::string system_reason(int error) { return std::strerror(error); }

mode_t current_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

std::string user_named(uid_t uid) {
  const passwd* user = ::getpwuid(uid);
  const std::string number = std::to_string(uid);
  return user ? std::string(user->pw_name) + " (" + number + ")" : number;
}

std::string group_named(gid_t gid) {
  const group* group = ::getgrgid(gid);
  const std::string number = std::to_string(gid);
  return group ? std::string(group->gr_name) + " (" + number + ")" : number;
}

// Collects the first message the attribute and ACL copies report.
struct CopyErrors {
  error_context context{record, nullptr, nullptr};
  std::string first;

  static void record(error_context* context, const char* format, ...) {
    const int error = errno;
    auto* errors = reinterpret_cast<CopyErrors*>(context);
    if (!errors->first.empty()) return;
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    errors->first = std::string(text) + ": " + system_reason(error);
  }
};

}  // namespace

PosixReplacement::PosixReplacement(Location target, std::string temporary, Descriptor file,
                                   Descriptor old_file, DurabilityCalls& calls)
    : target_(std::move(target)),
      temporary_(std::move(temporary)),
      file_(std::move(file)),
      old_file_(std::move(old_file)),
      calls_(calls),
      ticket_(remember_temporary(target_.directory.get(), temporary_)) {}

PosixReplacement::~PosixReplacement() {
  const SignalsHeldBack held;
  if (!committed_) {
    file_.close();
    ::unlinkat(target_.directory.get(), temporary_.c_str(), 0);
  }
  forget_temporary(ticket_);
}

bool PosixReplacement::keep_owner() {
  struct stat old;
  if (::fstat(old_file_.get(), &old) != 0) return fail_with(errno);
  ::fchown(file_.fd(), old.st_uid, old.st_gid);  // what it could not do, fstat() tells
  struct stat now;
  if (::fstat(file_.fd(), &now) != 0) return fail_with(errno);
  if (now.st_uid != old.st_uid)
    return fail({Failure::Kind::owner_not_kept, user_named(old.st_uid)});
  if (now.st_gid != old.st_gid) {
    return fail({Failure::Kind::group_not_kept, group_named(old.st_gid)});
  }
  return true;
}

bool PosixReplacement::commit() {
  if (!take_permissions() || !take_attributes()) return false;
  if (calls_.fsync(file_.fd()) != 0) return fail_with(errno);
  if (calls_.close(file_.descriptor().release()) != 0) return fail_with(errno);
  const int directory = target_.directory.get();
  if (calls_.renameat(directory, temporary_.c_str(), directory, target_.name.c_str()) != 0) {
    return fail_with(errno);
  }
  committed_ = true;
  sync_directory();
  return true;
}

Failure PosixReplacement::failure() const { return failure_; }

bool PosixReplacement::fail(Failure failure) {
  failure_ = std::move(failure);
  return false;
}

bool PosixReplacement::fail_with(int error) { return fail(system_reason(error)); }

// The mode and access control list of the old file; a new file gets the
// default mode. The mode is set last so that the set-user-ID, set-group-ID
// and sticky bits, which no ACL carries, are kept too.
bool PosixReplacement::take_permissions() {
  if (!old_file_.valid()) {
    return ::fchmod(file_.fd(), 0666 & ~current_umask()) == 0 || fail_with(errno);
  }
  CopyErrors errors;
  if (::perm_copy_fd(target_.name.c_str(), old_file_.get(), temporary_.c_str(), file_.fd(),
                     &errors.context) != 0) {
    return fail({Failure::Kind::acl_not_kept, errors.first});
  }
  struct stat old;
  if (::fstat(old_file_.get(), &old) != 0) return fail_with(errno);
  if (::fchmod(file_.fd(), old.st_mode & 07777) != 0) return fail_with(errno);
  return true;
}

// The old file's extended attributes, as the system's rules for copying
// them say (/etc/xattr.conf): ACLs are the permissions' part, and a few
// attributes only the kernel may write are left to it. A file system
// without extended attributes has none to copy.
bool PosixReplacement::take_attributes() {
  if (!old_file_.valid()) return true;
  CopyErrors errors;
  if (::attr_copy_fd(target_.name.c_str(), old_file_.get(), temporary_.c_str(), file_.fd(),
                     ::attr_copy_check_permissions, &errors.context) != 0) {
    return fail({Failure::Kind::attributes_not_kept, errors.first});
  }
  return true;
}

// Makes the rename durable. The new file is in place already, so a
// directory that cannot be flushed changes nothing the run can undo.
void PosixReplacement::sync_directory() {
  const Descriptor directory(
      ::openat(target_.directory.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.valid()) calls_.fsync(directory.get());
}

}  // namespace viruvu::platform
