// What an entry or method returned besides its values: the status (or the method's flag mapped
// to one) and the number of members it set to zero as underflowed.
#pragma once

namespace bessel {

struct outcome {
  int status;
  int underflow_count;
};

}  // namespace bessel
