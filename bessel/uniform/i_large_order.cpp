// Large-order I: the choice of the uniform expansion by the sector of z, and a raise of the order
// for sequences whose top order lies below the large-order threshold.
//
//   |Im z| >  1.7321 |Re z|   Airy-type expansion (i_large_order_airy.cpp)
//   otherwise                 Debye's expansion (i_large_order_debye.cpp)
//
// With a raise, the two members at orders top + raise and top + raise + 1 are evaluated by the
// expansion (whose accuracy needs the large order) and the backward recurrence
// I(nu-1) = (2 nu / z) I(nu) + I(nu+1) runs down through the raised orders to the sequence, at
// three scale levels started from the modulus of the first member. Hazard: a raised pair that
// underflows says nothing about the sequence below it, which is then handed back whole.
//
// Accuracy: 1e-13 at the test points, both forms within 1e-13 at the sector boundary
// (i_large_order_test.cpp).
#include "bessel/uniform/i_large_order.hpp"

#include "bessel/core/airy_expansion_sector.hpp"
#include "bessel/core/completion_flag.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/complex_operations.hpp"
#include "bessel/core/scale_table.hpp"
#include "bessel/core/three_level_recurrence.hpp"
#include "bessel/uniform/i_large_order_sequence.hpp"

namespace bessel {

void i_large_order(const complex_pair& z, const double& order, const int& scaling,
                   const int& count, const complex_sequence& values, int& flag, const int& raise,
                   int& left, const precision_parameters& precision) {
  flag = 0;
  auto form = in_airy_sector(z) ? i_large_order_airy : i_large_order_debye;
  int form_flag = 0;
  if (raise == 0) {
    form(z, order, scaling, count, values, form_flag, left, precision);
    flag = form_flag < 0 ? failure_flag(form_flag) : form_flag;
    return;
  }

  // Two members raise orders above the top, then down by recurrence.
  const double top = order + (count - 1);
  const double high = top + raise;
  double pair_re[2] = {0.0, 0.0};
  double pair_im[2] = {0.0, 0.0};
  const int two = 2;
  form(z, high, scaling, two, {pair_re, pair_im}, form_flag, left, precision);
  if (form_flag < 0) {
    flag = failure_flag(form_flag);
    return;
  }
  if (form_flag > 0) {
    left = count;
    flag = 0;
    return;
  }

  // The scale levels of scale_table, entered at the level of the first member's modulus.
  const scale_table scales = make_scale_table(precision.tolerance);
  const complex_pair first{pair_re[0], pair_im[0]};
  const complex_pair second{pair_re[1], pair_im[1]};
  const int level = starting_level(complex_abs(first), scales);
  scaled_pair pair{scaled(second, scales.computing[level]),
                   scaled(first, scales.computing[level]), level};
  const complex_pair two_over_z = large_order::two_over(z);

  double order_offset = raise;
  for (int s = 0; s < raise; ++s) {
    backward_step(pair, two_over_z, top + order_offset);
    written_member(pair, scales);
    order_offset = order_offset - 1.0;
  }
  values.set(count - 1, scaled(pair.current, scales.storing[pair.level]));
  if (count == 1) return;
  order_offset = count - 1;
  int member = count - 1;
  for (int s = 0; s < count - 1; ++s) {
    backward_step(pair, two_over_z, order + order_offset);
    values.set(member - 1, written_member(pair, scales));
    order_offset = order_offset - 1.0;
    member = member - 1;
  }
}

}  // namespace bessel
