#pragma once

#include <string>

namespace viruvu::platform {

// How many names a replacement tries before it gives up.
inline constexpr int kTemporaryNameAttempts = 100;

// A name for the new file that is to replace `target`: the target's own name
// followed by ".tmp-" and six random characters of [a-z0-9], so that it
// lies in the same directory and an interrupted run's leftover is easy to
// recognise.
std::string temporary_name(const std::string& target);

}  // namespace viruvu::platform
