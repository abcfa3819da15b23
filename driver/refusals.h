#pragma once

#include <optional>

#include "driver/files.h"
#include "driver/run.h"

namespace viruvu::driver {

// What an export (`export_run`) or an import refuses before it asks its
// question, since no answer changes it: the files settled (locate_files),
// a path that no file may have (a quote that the Windows command line kept
// in it), and a merge into or from a dictionary that is damaged. Nothing,
// after saying why, when the run is refused; the run itself then reads
// and checks the files again, in its turn. A refusal that a plain run
// makes after its question (a file that cannot be opened) stays there.
std::optional<Paths> refusals_before_question(const Run& run, bool export_run);

// The same for the dictionary alone, for a run whose lists --everywhere
// finds: its path.
std::optional<std::string> dictionary_refusals(const Run& run, bool export_run);

}  // namespace viruvu::driver
