// Large-order K by the uniform expansion in Airy functions (DLMF 10.20.4 with 10.27.8), valid
// across the turning points z = +-i nu. zt is z moved to the right half plane, zb = zt or its
// conjugate in the first quadrant, and zn = -i zb lies in the closed fourth quadrant, where the
// expansion parameters are evaluated. With cs = -i pi exp(i pi/3) exp(-i pi nu/2),
//   K(nu, zb) = cs phi (a_sum Ai(e^(-2 pi i/3) x) + e^(-2 pi i/3) b_sum Ai'(e^(-2 pi i/3) x)) exp(E),
// x the Airy argument and E the exponent of the scaled Airy values; cs turns by -i per order. The
// I term of the continuation comes from J of the same argument, with the Airy functions at x
// itself. Values for a conjugated zb are conjugated back, so K(nu, conj z) = conj K(nu, z)
// exactly.
#include "bessel/core/completion_flag.hpp"
#include "bessel/uniform/airy_ai.hpp"
#include "bessel/uniform/airy_uniform_parameters.hpp"
#include "bessel/uniform/k_large_order.hpp"
#include "bessel/uniform/k_large_order_sequence.hpp"

#include <cmath>

namespace bessel {
namespace {

using large_order::mul;
using large_order::plus;

constexpr complex_pair cr1{1.0, 1.7320508075688772};      // 2 exp(i pi/3)
constexpr complex_pair cr2{-0.5, -0.8660254037844386};    // exp(-2 i pi/3)
constexpr complex_pair minus_i_powers[4] = {{1.0, 0.0}, {0.0, -1.0}, {-1.0, 0.0}, {0.0, 1.0}};
constexpr double ln_two_root_pi = 1.2655121234846454;
constexpr double half_pi = 1.5707963267948966;

// Scaled Ai and Ai' at x. The result is 0 when both were computed, else the failure flag of the
// first that was not (its argument beyond the size limit of Ai for |z| above about 7.16e8, for
// instance). An underflow count of 1 means a computed value of 0, as a member that underflows.
int scaled_airy_pair(const complex_pair& x, complex_pair& ai, complex_pair& dai) {
  int underflow_count = 0;
  int status = 0;
  const int scaled = 2;
  airy_ai(x, 0, scaled, ai, underflow_count, status);
  const int ai_flag = flag_for_status(status);
  airy_ai(x, 1, scaled, dai, underflow_count, status);
  return ai_flag != 0 ? ai_flag : flag_for_status(status);
}

struct airy_expansion {
  struct params {
    complex_pair phi, arg, zeta1, zeta2, a_sum, b_sum;
  };

  complex_pair zb;
  complex_pair zn;
  bool conjugated;  // zb = conj(zt)
  int scaling;
  double tolerance;
  double sar = 0.0, car = 0.0;
  complex_pair cs{0.0, 0.0};  // coefficient of the current K member
  complex_pair ci{0.0, 0.0};  // coefficient of the current I member
  int airy_flag = 0;          // the first failure of an Airy evaluation, 0 while there is none

  void evaluate(params& p, double nu, int parameters_only) const {
    airy_uniform_parameters(zn, nu, parameters_only, tolerance, p.phi, p.arg, p.zeta1, p.zeta2,
                            p.a_sum, p.b_sum);
  }
  void k_parameters(params& p, double nu) const { evaluate(p, nu, 0); }
  void top_parameters(params& p, double nu, int parameters_only) const {
    evaluate(p, nu, parameters_only);
  }
  // The parameters serve K and I alike: a stored set is used as it is.
  void i_parameters(params& p, double nu, bool reuse) const {
    if (!reuse) evaluate(p, nu, 0);
  }

  complex_pair exponent(const params& p, double nu, bool k_term) const {
    complex_pair second = p.zeta2;
    if (scaling == 2) second = large_order::order_square_over(zb, p.zeta2, nu);
    if (k_term) return {p.zeta1.re - second.re, p.zeta1.im - second.im};
    return {-p.zeta1.re + second.re, -p.zeta1.im + second.im};
  }
  // ln|phi| plus the magnitude of the scaled Airy factor, ~ 1 / (2 sqrt(pi) |x|^(1/4)).
  double log_amplitude(const params& p) const {
    return std::log(complex_abs(p.phi)) - 0.25 * std::log(complex_abs(p.arg)) - ln_two_root_pi;
  }
  const complex_pair& phi(const params& p) const { return p.phi; }

  complex_pair k_factor(const params& p) {
    const complex_pair x = mul(p.arg, cr2);
    complex_pair ai{}, dai{};
    note_airy_flag(scaled_airy_pair(x, ai, dai));
    const complex_pair t = plus(mul(mul(dai, p.b_sum), cr2), mul(ai, p.a_sum));
    return mul(mul(t, p.phi), cs);
  }
  complex_pair i_factor(const params& p) {
    complex_pair ai{}, dai{};
    note_airy_flag(scaled_airy_pair(p.arg, ai, dai));
    const complex_pair t = plus(mul(dai, p.b_sum), mul(ai, p.a_sum));
    return mul(mul(t, p.phi), ci);
  }
  void note_airy_flag(int f) {
    if (airy_flag == 0) airy_flag = f;
  }
  complex_pair finish(const complex_pair& v) const {
    return conjugated ? complex_pair{v.re, -v.im} : v;
  }
  void next_k_member() { cs = {cs.im, -cs.re}; }
  void next_i_member() { ci = {ci.im, -ci.re}; }
  void start_continuation(double g_pi, int ni, double, int count) {
    const double s_i = conjugated ? -g_pi : g_pi;
    const int nt = ni + count - 1;
    const complex_pair power = minus_i_powers[nt % 4];
    ci = mul({sar * s_i, car * s_i}, {power.re, -power.im});
  }
};

}  // namespace

void k_large_order_airy(const complex_pair& z, const double& order, const int& scaling,
                        const int& rotation, const int& count, const complex_sequence& values,
                        int& flag, const double& tolerance, const double& exp_limit,
                        const double& scale_limit) {
  const large_order::inputs in = large_order::make_inputs(z, order, scaling, rotation, count,
                                                          tolerance, exp_limit, scale_limit);

  airy_expansion ex{};
  const double y = in.zt.im;
  ex.conjugated = !(y > 0.0);
  ex.zb = ex.conjugated ? complex_pair{in.zt.re, -in.zt.im} : in.zt;
  ex.zn = {std::fabs(y), -in.zt.re};
  ex.scaling = scaling;
  ex.tolerance = tolerance;
  const int ni = integer_part(order);
  const double nuf = order - ni;
  const double a0 = -half_pi * nuf;
  ex.car = std::cos(a0);
  ex.sar = std::sin(a0);
  ex.cs = mul(cr1, mul({half_pi * ex.sar, -half_pi * ex.car}, minus_i_powers[ni % 4]));
  large_order::k_large_order_sequence(ex, in, values, flag);
  // A member formed from an Airy value that was not computed is not a value either.
  if (ex.airy_flag != 0) flag = ex.airy_flag;
}

}  // namespace bessel
