// The numerical limits of the library, as `bessel-eval --limits` prints them: the precision
// parameters and the magnitudes at which the statuses change, each taken from the package's own
// definitions (bessel/core/precision_parameters.hpp), so that a tool or a reference generator
// that needs one reads the library's number instead of forming its own.
#pragma once

#include <string>

namespace bessel_eval {

// Lines "NAME VALUE" (VALUE as %.17g, exact), after comment lines starting with '#' that say
// what each is. tools/library_limits.txt holds this text for the reference generators.
std::string library_limits_text();

}  // namespace bessel_eval
