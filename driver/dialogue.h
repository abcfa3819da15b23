#pragma once

#include <string_view>

#include "platform/console.h"

namespace viruvu::driver {

void print_banner(platform::Console& console);
void print_usage(platform::Console& console);
// The options, as --help shows them after the usage text.
void print_options(platform::Console& console);
void print_version(platform::Console& console);

// Shows the run's two warning lines and asks "Is this what you want? ". True
// when the answer's first character is y or Y; anything else, or the end of
// input, declines. With `assume_yes` the question is answered y at once, and
// the answer is shown as if typed.
bool confirm_replacement(platform::Console& console, std::string_view first,
                         std::string_view second, bool assume_yes);

void print_word_count(platform::Console& console, int count);

}  // namespace viruvu::driver
