// I(nu, z) for large |z| by its asymptotic expansion (DLMF 10.40.5)
//   I(nu, z) ~ e^z / sqrt(2 pi z) [ sum_j (-1)^j a_j(nu) / z^j
//                                   + p e^(-2z) sum_j a_j(nu) / z^j ],
//   a_j(nu) = (4nu^2 - 1)(4nu^2 - 9)...(4nu^2 - (2j-1)^2) / (j! 8^j),  p = e^(+-i pi (nu + 1/2)),
// with the sign of Im z (p = 0 on the real axis). Only the two top members are summed; the others
// follow by the backward recurrence. The terms stop decreasing once j exceeds about 2|z|, so the
// term limit 2 large_z_radius + 2 ties the method to its region; not converging is reported.
// When Re z is large and more than two members are wanted, e^z is applied after the recurrence
// so that no intermediate overflows. The phase p is formed from the fractional part of the
// order only, so that large orders keep it exact.
#include "bessel/continuation/i_asymptotic_large_z.hpp"

#include "bessel/continuation/i_backward_recurrence.hpp"
#include "bessel/core/complex_arithmetic.hpp"
#include "bessel/core/integer_part.hpp"
#include "machine/machine_constants.hpp"

#include <cmath>

namespace bessel {

void i_asymptotic_large_z(const complex_pair& z, const double& order, const int& scaling,
                          const int& count, const complex_sequence& values, int& flag,
                    const precision_parameters& p) {
  constexpr double pi = 3.141592653589793;
  constexpr double inverse_two_pi = 0.15915494309189535;
  flag = 0;
  const double az = complex_abs(z);
  const double inv = 1.0 / az;
  const double sqrt_tiny = std::sqrt(1000.0 * D1MACH(1));
  const int direct = count < 2 ? count : 2;
  const double nu_low = order + (count - direct);

  complex_pair amp{inverse_two_pi * (z.re * inv) * inv, inverse_two_pi * (-z.im * inv) * inv};
  complex_sqrt(amp, amp);  // 1 / sqrt(2 pi z)

  const complex_pair expo = (scaling == 1) ? z : complex_pair{0.0, z.im};
  if (std::fabs(expo.re) > p.exp_limit) {
    flag = -1;
    return;
  }
  const bool deferred = std::fabs(expo.re) > p.scale_limit && count > 2;
  if (!deferred) {
    complex_pair e{};
    complex_exp(expo, e);
    complex_mul(amp, e, amp);
  }

  double m4 = 0.0;
  if (2.0 * nu_low > sqrt_tiny) m4 = (2.0 * nu_low) * (2.0 * nu_low);
  const complex_pair z8{8.0 * z.re, 8.0 * z.im};
  const double r8 = 8.0 * az;
  const double stop_base = p.tolerance / r8;
  const int max_terms = integer_part(2.0 * p.large_z_radius) + 2;

  complex_pair phase{0.0, 0.0};
  if (z.im != 0.0) {
    int n_int = integer_part(order);
    const double ang = (order - n_int) * pi;
    n_int = n_int + count - direct;
    phase = {-std::sin(ang), std::cos(ang)};
    if (z.im < 0.0) phase.im = -phase.im;
    if (n_int % 2 != 0) phase = {-phase.re, -phase.im};
  }

  for (int k = 1; k <= direct; ++k) {
    const int member = count - direct + k;
    double num = m4 - 1.0;
    const double stop_level = stop_base * std::fabs(num);
    double sign = 1.0;
    complex_pair alt{1.0, 0.0};
    complex_pair plain{1.0, 0.0};
    complex_pair term{1.0, 0.0};
    double inc = 0.0;
    double est = 1.0;
    double den = r8;
    complex_pair dz = z8;
    bool converged = false;
    for (int j = 1; j <= max_terms; ++j) {
      complex_div(term, dz, term);
      term = {term.re * num, term.im * num};
      plain = {plain.re + term.re, plain.im + term.im};
      sign = -sign;
      alt = {alt.re + sign * term.re, alt.im + sign * term.im};
      dz = {dz.re + z8.re, dz.im + z8.im};
      est = est * std::fabs(num) / den;
      den = den + r8;
      inc = inc + 8.0;
      num = num - inc;
      if (est <= stop_level) {
        converged = true;
        break;
      }
    }
    if (!converged) {
      flag = -2;
      return;
    }
    complex_pair val = alt;
    if (z.re + z.re < p.exp_limit) {
      // The exponentially small contribution from the other side, p e^(-2z) sum_j a_j / z^j.
      complex_pair t{};
      complex_exp({-(z.re + z.re), -(z.im + z.im)}, t);
      complex_mul(t, phase, t);
      complex_mul(t, plain, t);
      val = {val.re + t.re, val.im + t.im};
    }
    m4 = (m4 + 8.0 * nu_low) + 4.0;
    phase = {-phase.re, -phase.im};
    complex_pair result{};
    complex_mul(val, amp, result);
    values.set(member - 1, result);
  }

  if (count > 2) {
    int k = count - 2;
    double ord = k;
    const complex_pair g{(2.0 * z.re * inv) * inv, (-2.0 * z.im * inv) * inv};
    i_backward_recurrence(g, order, k, ord, count - 2, values);
  }

  if (deferred) {
    complex_pair f{};
    complex_exp(expo, f);
    for (int k = 0; k < count; ++k) {
      complex_pair member = values.get(k);
      complex_mul(member, f, member);
      values.set(k, member);
    }
  }
}

}  // namespace bessel
