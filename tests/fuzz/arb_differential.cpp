// Differential fuzzer of the C interface against Arb (acb_hypgeom_bessel_*, acb_hypgeom_airy,
// used as a black-box oracle): every function (K, I, J, Y, H1, H2, Ai, Ai', Bi, Bi'), both
// scalings, arguments drawn from distributions that favour the axes and the cut (both signs of
// zero), the method thresholds (|z| = 2, 17, 21.78, 664.87, 700.92, 32768, the order threshold
// 85.92) and the range of |z| from 1e-300 to 1e9, orders to 1e4 and counts to 100.
//
// Judgement, member by member: the oracle value e is computed with the precision raised until
// its ball's relative radius is below 2^-67 (or the radius below 2^-67 S); the error of a member
// c is |c - e| / max(|e|, S), with the conditioning allowance S = |z F'(z)| / (|z| + nu + 1) (F'
// by the recurrences, DLMF 10.6.2, 10.29.2; Ai'' = z Ai), which stands for the size of the terms
// that cancel near a zero of F; for J, Y, H and I, S is at least the accuracy tests' envelope
// sqrt(|F|^2 + |F'|^2 / q), q = |1 -+ nu^2/z^2| + 1/(4|z|^2) + (1 + nu)^(-2/3) (- for J, Y, H), the
// modulus of the oscillation, which near the turning point z ~ nu is several times S. Bound: the accuracy tests' bounds, 1e-13 + 12 eps (|z| + nu) and
// 12 eps (top order + |z| + |ln|e||) for the Bessel functions, 1.5e-13 + 3 eps |zeta| for Airy,
// doubled for status 3.
// Findings: a member above its bound, a false overflow (status 2 while every member lies below
// e^(exp_limit - 10) and |z| >= 1000 DBL_MIN), a status 4 below the documented limits, a status
// 5, a zero counted as underflow while |e| > e^(-exp_limit + 2), an underflow count above the
// number of zero members, a NaN or infinity with status 0 or 3.
//
// Usage:
//   arb-differential [--replay FILE...] [--seconds S] [--cases N] [--seed N] [--findings FILE]
// replays the cases of each file, then draws random cases (from the seed, default 1) for S
// seconds or N cases, whichever ends first; findings are also appended to FILE.
// A case line: FUNC scaling re im order count (doubles in C99 hex); '#' starts a comment. The
// exit status is 1 when there was a finding (each printed as a case line with what was found).
#include "tolvane/bessel.h"

#include <acb.h>
#include <acb_hypgeom.h>
#include <arb.h>

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double eps = 2.220446049250313e-16;
constexpr double exp_limit = 700.9217936944459;  // 2.303 (1021 log10 2 - 3)
constexpr double size_limit = 1073741823.5;      // (2^31 - 1) / 2
constexpr double dbl_min = 2.2250738585072014e-308;
constexpr int target_bits = 67;
constexpr slong max_precision = 16384;

enum function_id { K, I, J, Y, H1, H2, AI, AIP, BI, BIP, function_count };
const char* const names[function_count] = {"K",  "I",  "J",   "Y",  "H1",
                                            "H2", "AI", "AIP", "BI", "BIP"};

bool is_airy(int f) { return f >= AI; }

struct request {
  int function;
  int scaling;
  double re, im, order;
  int count;
};

struct outcome {
  int status;
  int underflow_count;
  std::vector<double> re, im;
};

outcome call_library(const request& r) {
  outcome out{0, 0, std::vector<double>(r.count), std::vector<double>(r.count)};
  using sequence = int (*)(double, double, double, int, int, double*, double*, int*);
  using airy = int (*)(double, double, int, double*, double*, int*);
  static const sequence sequences[] = {tolvane_bessel_k, tolvane_bessel_i, tolvane_bessel_j,
                                       tolvane_bessel_y, tolvane_bessel_h1, tolvane_bessel_h2};
  static const airy airies[] = {tolvane_bessel_airy_ai, tolvane_bessel_airy_ai_prime,
                                tolvane_bessel_airy_bi, tolvane_bessel_airy_bi_prime};
  if (is_airy(r.function)) {
    out.status = airies[r.function - AI](r.re, r.im, r.scaling, out.re.data(), out.im.data(),
                                         &out.underflow_count);
  } else {
    out.status = sequences[r.function](r.re, r.im, r.order, r.count, r.scaling, out.re.data(),
                                       out.im.data(), &out.underflow_count);
  }
  return out;
}

// RAII for acb_t.
struct ball {
  acb_t v;
  ball() { acb_init(v); }
  ~ball() { acb_clear(v); }
  ball(const ball&) = delete;
  ball& operator=(const ball&) = delete;
};

// H1 and H2 from K where J +- iY would cancel (DLMF 10.27.8):
//   H1(nu, z) = (2/(pi i)) e^(-i pi nu/2) K(nu, -i z),   -pi/2 < arg z <= pi,
//   H2(nu, z) = -(2/(pi i)) e^(i pi nu/2) K(nu, i z),     -pi < arg z <= pi/2,
// with the library's convention that z on the cut is taken from above. False outside.
bool hankel_from_k(int f, const acb_t nu, const acb_t z, acb_t out, slong prec) {
  const double re = arf_get_d(arb_midref(acb_realref(z)), ARF_RND_NEAR);
  const double im = arf_get_d(arb_midref(acb_imagref(z)), ARF_RND_NEAR);
  const double angle = std::atan2(im == 0.0 ? 0.0 : im, re);
  const double half_pi = 1.5707963267948966;
  const bool first = f == H1;
  if (first ? !(angle > -half_pi) : !(angle <= half_pi)) return false;
  ball w, k, phase, t;
  acb_mul_onei(w.v, z);
  if (first) acb_neg(w.v, w.v);
  acb_hypgeom_bessel_k(k.v, nu, w.v, prec);
  acb_mul_2exp_si(t.v, nu, -1);  // nu / 2
  if (first) acb_neg(t.v, t.v);
  acb_exp_pi_i(phase.v, t.v, prec);
  acb_mul(out, k.v, phase.v, prec);
  // 2/(pi i) = -2i/pi
  acb_const_pi(t.v, prec);
  acb_div(out, out, t.v, prec);
  acb_mul_2exp_si(out, out, 1);
  acb_mul_onei(out, out);
  if (first) acb_neg(out, out);
  return true;
}

// The unscaled function of order nu at z (Airy: nu is ignored).
void unscaled(int f, const acb_t nu, const acb_t z, acb_t out, slong prec) {
  switch (f) {
    case K: acb_hypgeom_bessel_k(out, nu, z, prec); return;
    case I: acb_hypgeom_bessel_i(out, nu, z, prec); return;
    case J: acb_hypgeom_bessel_j(out, nu, z, prec); return;
    case Y: acb_hypgeom_bessel_y(out, nu, z, prec); return;
    case H1:
    case H2: {
      if (hankel_from_k(f, nu, z, out, prec)) return;
      ball j, y;
      acb_hypgeom_bessel_jy(j.v, y.v, nu, z, prec);
      acb_mul_onei(y.v, y.v);
      if (f == H1) acb_add(out, j.v, y.v, prec); else acb_sub(out, j.v, y.v, prec);
      return;
    }
    case AI: acb_hypgeom_airy(out, nullptr, nullptr, nullptr, z, prec); return;
    case AIP: acb_hypgeom_airy(nullptr, out, nullptr, nullptr, z, prec); return;
    case BI: acb_hypgeom_airy(nullptr, nullptr, out, nullptr, z, prec); return;
    default: acb_hypgeom_airy(nullptr, nullptr, nullptr, out, z, prec); return;
  }
}

// The library's scale factor of function f at z (1 for scaling 1).
void scale_factor(int f, int scaling, const acb_t z, acb_t out, slong prec) {
  acb_one(out);
  if (scaling != 2) return;
  ball t;
  switch (f) {
    case K: acb_exp(out, z, prec); return;
    case I: arb_abs(acb_realref(t.v), acb_realref(z)); arb_neg(acb_realref(t.v), acb_realref(t.v));
            acb_exp(out, t.v, prec); return;
    case J: case Y:
      arb_abs(acb_realref(t.v), acb_imagref(z)); arb_neg(acb_realref(t.v), acb_realref(t.v));
      acb_exp(out, t.v, prec); return;
    case H1: acb_mul_onei(t.v, z); acb_neg(t.v, t.v); acb_exp(out, t.v, prec); return;
    case H2: acb_mul_onei(t.v, z); acb_exp(out, t.v, prec); return;
    default: {
      // zeta = (2/3) z sqrt(z); Ai: exp(zeta), Bi: exp(-|Re zeta|).
      acb_sqrt(t.v, z, prec);
      acb_mul(t.v, t.v, z, prec);
      acb_mul_2exp_si(t.v, t.v, 1);
      acb_div_ui(t.v, t.v, 3, prec);
      if (f == BI || f == BIP) {
        arb_abs(acb_realref(t.v), acb_realref(t.v));
        arb_neg(acb_realref(t.v), acb_realref(t.v));
        arb_zero(acb_imagref(t.v));
      }
      acb_exp(out, t.v, prec);
    }
  }
}

// The exact member (scaled) and the conditioning allowance S of member `member`, or false when no
// precision up to max_precision gives the accuracy.
bool oracle_member(const request& r, int member, acb_t value, double& allowance) {
  // The order of the member exactly, order + member (its double rounding would be an error of
  // the oracle, nu eps |ln(z/2)| relative at tiny |z|); the double serves the allowance.
  const double nu_double = r.order + member;
  ball z, nu, nu1, f0, f1, factor, derivative, t;
  acb_set_d_d(z.v, r.re, r.im);
  acb_set_d(nu.v, r.order);
  acb_add_ui(nu.v, nu.v, static_cast<ulong>(member), 256);
  acb_add_ui(nu1.v, nu.v, 1, 256);
  for (slong prec = 128; prec <= max_precision; prec *= 2) {
    unscaled(r.function, nu.v, z.v, f0.v, prec);
    if (!acb_is_finite(f0.v)) continue;
    // F' for the allowance: Airy from the pair, Bessel by the recurrence with F(nu + 1).
    if (is_airy(r.function)) {
      if (r.function == AI || r.function == BI) {
        unscaled(r.function + 1, nu.v, z.v, derivative.v, prec);
      } else {  // Ai'' = z Ai, Bi'' = z Bi
        unscaled(r.function - 1, nu.v, z.v, t.v, prec);
        acb_mul(derivative.v, z.v, t.v, prec);
      }
    } else if (acb_is_zero(z.v)) {
      acb_zero(derivative.v);
    } else {
      unscaled(r.function, nu1.v, z.v, f1.v, prec);
      acb_div(t.v, nu.v, z.v, prec);
      acb_mul(t.v, t.v, f0.v, prec);
      if (r.function == I) acb_add(derivative.v, t.v, f1.v, prec);
      else acb_sub(derivative.v, t.v, f1.v, prec);
    }
    scale_factor(r.function, r.scaling, z.v, factor.v, prec);
    acb_mul(value, f0.v, factor.v, prec);
    acb_mul(derivative.v, derivative.v, factor.v, prec);
    // The accuracy tests' envelope of an oscillating Bessel function (J, Y, H, I):
    // sqrt(|F|^2 + |F'|^2 / q), q = |1 -+ nu^2/z^2| + 1/(4 |z|^2) + (1 + nu)^(-2/3), the modulus
    // of the two exponentials that combine beyond the turning point, near it too.
    ball envelope;
    const bool oscillating = !is_airy(r.function) && r.function != K && !acb_is_zero(z.v);
    if (oscillating) {
      ball ratio, q, part;
      acb_mul(part.v, z.v, z.v, prec);
      acb_mul(ratio.v, nu.v, nu.v, prec);
      acb_div(ratio.v, ratio.v, part.v, prec);  // nu^2 / z^2
      if (r.function == I) acb_add_ui(ratio.v, ratio.v, 1, prec);
      else acb_sub_ui(ratio.v, ratio.v, 1, prec);
      arb_ptr q_value = acb_realref(q.v);
      arb_ptr part_value = acb_realref(part.v);
      acb_abs(q_value, ratio.v, prec);  // |1 -+ nu^2/z^2|
      acb_abs(part_value, part.v, prec);
      arb_mul_2exp_si(part_value, part_value, 2);
      arb_inv(part_value, part_value, prec);  // 1 / (4 |z|^2)
      arb_add(q_value, q_value, part_value, prec);
      arb_set_d(part_value, std::pow(1.0 + nu_double, -2.0 / 3.0));
      arb_add(q_value, q_value, part_value, prec);
      arb_ptr sum = acb_realref(envelope.v);
      acb_abs(sum, derivative.v, prec);
      arb_sqr(sum, sum, prec);
      arb_div(sum, sum, q_value, prec);  // |F'|^2 / q
      acb_abs(part_value, value, prec);
      arb_sqr(part_value, part_value, prec);
      arb_add(sum, sum, part_value, prec);
      arb_sqrt(sum, sum, prec);
    }
    acb_mul(derivative.v, derivative.v, z.v, prec);
    ball a;
    acb_abs(acb_realref(a.v), derivative.v, prec);
    const double nu_part = is_airy(r.function) ? 0.0 : nu_double;
    arb_t denominator;
    arb_init(denominator);
    arb_set_d(denominator, std::hypot(r.re, r.im) + nu_part + 1.0);
    arb_div(acb_realref(a.v), acb_realref(a.v), denominator, prec);
    arb_clear(denominator);
    // The allowance as a ball (its magnitude may be beyond a double's range): the larger of S
    // and the envelope.
    if (oscillating) {
      arb_max(acb_realref(t.v), acb_realref(a.v), acb_realref(envelope.v), prec);
    } else {
      arb_set(acb_realref(t.v), acb_realref(a.v));
    }
    if (!acb_is_finite(value)) continue;
    // Accurate enough: relative radius below 2^-67, or radius below 2^-67 S.
    if (acb_rel_accuracy_bits(value) >= target_bits) {
      allowance = arf_get_d(arb_midref(acb_realref(t.v)), ARF_RND_NEAR);
      return true;
    }
    mag_t radius, limit;
    mag_init(radius);
    mag_init(limit);
    mag_hypot(radius, arb_radref(acb_realref(value)), arb_radref(acb_imagref(value)));
    arb_get_mag_lower(limit, acb_realref(t.v));
    mag_mul_2exp_si(limit, limit, -target_bits);
    const bool good = mag_cmp(radius, limit) <= 0 && !mag_is_zero(limit);
    mag_clear(radius);
    mag_clear(limit);
    if (good) {
      allowance = arf_get_d(arb_midref(acb_realref(t.v)), ARF_RND_NEAR);
      return true;
    }
  }
  return false;
}

struct statistics {
  std::uint64_t calls = 0, members = 0, oracle_failures = 0, findings = 0;
  double worst_ratio = 0.0;
  std::string worst_case;
};

std::string case_line(const request& r) {
  char text[256];
  std::snprintf(text, sizeof text, "%s %d %a %a %a %d", names[r.function], r.scaling, r.re, r.im,
                r.order, r.count);
  return text;
}

// ln|x| of a ball (-inf for a ball around 0).
double log_modulus(const acb_t x) {
  ball a;
  acb_abs(acb_realref(a.v), x, 128);
  if (arb_is_zero(acb_realref(a.v)) || !arb_is_positive(acb_realref(a.v))) return -INFINITY;
  arb_log(acb_realref(a.v), acb_realref(a.v), 128);
  return arf_get_d(arb_midref(acb_realref(a.v)), ARF_RND_NEAR);
}

// The bound of member k (order nu) of request r; twice that with status 3 (reduced precision:
// beyond |z| = 1e8 the exponent's rounding, about 12 |z| eps, reaches the status 0 bound).
double member_bound(const request& r, double nu, double log_size, int status) {
  const double az = std::hypot(r.re, r.im);
  if (is_airy(r.function)) {
    return (status == 3 ? 2.0 : 1.0) * (1.5e-13 + 3.0 * eps * (2.0 / 3.0) * az * std::sqrt(az));
  }
  const double top = r.order + (r.count - 1);
  const double entries = 1e-13 + 12.0 * eps * (az + nu);
  const double uniform = 12.0 * eps * (top + az + std::fabs(log_size));
  return (status == 3 ? 2.0 : 1.0) * std::fmax(entries, uniform);
}

// Judges one request; prints each finding; returns the number of findings (0 or 1 per call).
int judge(const request& r, statistics& stats, std::FILE* findings) {
  stats.calls += 1;
  const outcome out = call_library(r);
  const double az = std::hypot(r.re, r.im);
  const double top = is_airy(r.function) ? 0.0 : r.order + (r.count - 1);
  std::string what;

  if (out.status == 1 || out.status < 0 || out.status > 5) {
    what = "status " + std::to_string(out.status) + " for a valid request";
  } else if (out.status == 5) {
    what = "status 5";
  } else if (out.status == 4) {
    const bool beyond = is_airy(r.function) ? az > std::pow(size_limit, 2.0 / 3.0)
                                            : (az > size_limit || top > size_limit);
    if (!beyond) what = "status 4 below the documented limit";
  } else if (out.status == 2) {
    if (az >= 1000.0 * dbl_min) {
      // False overflow when every member is well inside the range.
      double largest = -INFINITY;
      bool known = true;
      for (int k = 0; k < r.count && known; ++k) {
        ball e;
        double allowance = 0.0;
        if (!oracle_member(r, k, e.v, allowance)) { known = false; break; }
        largest = std::fmax(largest, log_modulus(e.v));
      }
      if (!known) stats.oracle_failures += 1;
      if (known && largest < exp_limit - 10.0) {
        char text[96];
        std::snprintf(text, sizeof text, "status 2 with members up to e^%.1f", largest);
        what = text;
      }
    }
  } else {
    int zeros = 0;
    for (int k = 0; k < r.count && what.empty(); ++k) {
      const double cr = out.re[k], ci = out.im[k];
      if (!std::isfinite(cr) || !std::isfinite(ci)) {
        what = "member " + std::to_string(k) + " not finite with status " +
               std::to_string(out.status);
        break;
      }
      const bool zero = cr == 0.0 && ci == 0.0;
      zeros += zero ? 1 : 0;
      ball e;
      double allowance = 0.0;
      const double nu = r.order + k;
      if (!oracle_member(r, k, e.v, allowance)) {
        stats.oracle_failures += 1;
        continue;
      }
      stats.members += 1;
      const double log_size = log_modulus(e.v);
      if (zero) {
        if (log_size > -exp_limit + 2.0) {
          char text[96];
          std::snprintf(text, sizeof text, "member %d zero, exact e^%.1f", k, log_size);
          what = text;
        }
        continue;
      }
      if (log_size < -exp_limit - 2.0) continue;  // below the range: any tiny value will do
      // |c - e| / max(|e|, S)
      ball c, d;
      acb_set_d_d(c.v, cr, ci);
      acb_sub(d.v, c.v, e.v, 128);
      const double log_error = log_modulus(d.v);
      const double log_allowance = allowance > 0.0 ? std::log(allowance) : -INFINITY;
      const double log_scale = std::fmax(log_size, log_allowance);
      const double error = std::exp(log_error - log_scale);
      const double bound = member_bound(r, nu, log_size, out.status);
      const double ratio = error / bound;
      if (ratio > stats.worst_ratio) {
        stats.worst_ratio = ratio;
        stats.worst_case = case_line(r) + " member " + std::to_string(k);
      }
      if (ratio > 1.0) {
        char text[128];
        std::snprintf(text, sizeof text, "member %d error %.3g above its bound %.3g", k, error,
                      bound);
        what = text;
      }
    }
    if (what.empty() && out.underflow_count > zeros) {
      what = "underflow count " + std::to_string(out.underflow_count) + " above the " +
             std::to_string(zeros) + " zero members";
    }
  }
  if (what.empty()) return 0;
  stats.findings += 1;
  std::printf("%s  # status %d: %s\n", case_line(r).c_str(), out.status, what.c_str());
  if (findings != nullptr) {
    std::fprintf(findings, "%s  # status %d: %s\n", case_line(r).c_str(), out.status,
                 what.c_str());
    std::fflush(findings);
  }
  return 1;
}

// Random requests.
class generator {
 public:
  explicit generator(std::uint64_t seed) : rng_(seed) {}

  request next() {
    request r{};
    r.function = pick(function_count);
    r.scaling = 1 + pick(2);
    const double modulus = draw_modulus();
    draw_direction(modulus, r.re, r.im);
    r.order = is_airy(r.function) ? 0.0 : draw_order();
    r.count = is_airy(r.function) ? 1 : draw_count();
    return r;
  }

 private:
  int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  double log_uniform(double a, double b) { return std::exp(uniform(std::log(a), std::log(b))); }

  double draw_modulus() {
    static const double thresholds[] = {2.0, 17.0, 21.784, 32768.0, 664.87, 700.92, 85.92, 1000.0,
                                        1024.0, 7.16e8, 1.07e9};
    switch (pick(10)) {
      case 0: case 1: case 2: {
        const double t = thresholds[pick(sizeof thresholds / sizeof thresholds[0])];
        return t * (1.0 + uniform(-1e-3, 1e-3) * (pick(2) ? 1.0 : 1e-10));
      }
      case 3: return log_uniform(1e-300, 1e9);
      default: return log_uniform(1e-3, 1e4);
    }
  }

  void draw_direction(double modulus, double& re, double& im) {
    const double pi = 3.141592653589793;
    const double zero = pick(2) ? 0.0 : -0.0;
    switch (pick(8)) {
      case 0: re = modulus; im = zero; return;
      case 1: re = -modulus; im = zero; return;   // the cut, both zero signs
      case 2: re = zero; im = pick(2) ? modulus : -modulus; return;
      case 3: {  // a tiny angle from an axis
        const double angle = log_uniform(1e-16, 1e-4) * (pick(2) ? 1.0 : -1.0) +
                             pick(4) * (pi / 2.0);
        re = modulus * std::cos(angle);
        im = modulus * std::sin(angle);
        return;
      }
      case 4: {  // the sector edge of the uniform expansions
        const double t = 1.7321 * (1.0 + uniform(-1e-3, 1e-3));
        re = modulus / std::sqrt(1.0 + t * t) * (pick(2) ? 1.0 : -1.0);
        im = re * t * (pick(2) ? 1.0 : -1.0);
        return;
      }
      default: {
        const double angle = uniform(-pi, pi);
        re = modulus * std::cos(angle);
        im = modulus * std::sin(angle);
      }
    }
  }

  double draw_order() {
    switch (pick(6)) {
      case 0: return static_cast<double>(pick(11));
      case 1: return pick(20) + 0.5;
      case 2: return 85.92 + uniform(-2.0, 2.0);
      case 3: return pick(4) == 0 ? log_uniform(1e-16, 1e-3) : uniform(0.0, 1.0);
      default: return log_uniform(1e-3, 1e4);
    }
  }

  int draw_count() {
    switch (pick(10)) {
      case 0: return 1 + pick(100);
      case 1: case 2: case 3: return 1 + pick(20);
      default: return 1 + pick(5);
    }
  }

  std::mt19937_64 rng_;
};

bool parse_line(const std::string& line, request& r) {
  std::string text = line.substr(0, line.find('#'));
  std::istringstream in(text);
  std::string name, re, im, order;
  if (!(in >> name >> r.scaling >> re >> im >> order >> r.count)) return false;
  r.function = -1;
  for (int f = 0; f < function_count; ++f)
    if (name == names[f]) r.function = f;
  if (r.function < 0) return false;
  r.re = std::strtod(re.c_str(), nullptr);
  r.im = std::strtod(im.c_str(), nullptr);
  r.order = std::strtod(order.c_str(), nullptr);
  return true;
}

void report(const statistics& s, double seconds) {
  std::printf("calls %" PRIu64 ", members compared %" PRIu64 ", oracle failures %" PRIu64
              ", findings %" PRIu64 ", %.0f s\n", s.calls, s.members, s.oracle_failures,
              s.findings, seconds);
  if (!s.worst_case.empty()) {
    std::printf("largest error / bound %.3g at %s\n", s.worst_ratio, s.worst_case.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 0.0;
  std::uint64_t cases = 0;
  std::uint64_t seed = 1;
  std::vector<std::string> replay;
  std::FILE* findings = nullptr;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg == "--seconds" && a + 1 < argc) {
      seconds = std::atof(argv[++a]);
    } else if (arg == "--cases" && a + 1 < argc) {
      cases = std::strtoull(argv[++a], nullptr, 10);
    } else if (arg == "--seed" && a + 1 < argc) {
      seed = std::strtoull(argv[++a], nullptr, 10);
    } else if (arg == "--findings" && a + 1 < argc) {
      findings = std::fopen(argv[++a], "a");
    } else if (arg == "--replay") {
      while (a + 1 < argc && std::strncmp(argv[a + 1], "--", 2) != 0) replay.push_back(argv[++a]);
    } else {
      std::fprintf(stderr,
                   "usage: arb-differential [--replay FILE...] [--seconds S] [--cases N] "
                   "[--seed N] [--findings FILE]\n");
      return 2;
    }
  }
  statistics stats;
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (const std::string& path : replay) {
    std::ifstream in(path);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 2;
    }
    std::string line;
    while (std::getline(in, line)) {
      request r{};
      if (line.empty() || line[0] == '#') continue;
      if (!parse_line(line, r)) {
        std::fprintf(stderr, "%s: bad line: %s\n", path.c_str(), line.c_str());
        return 2;
      }
      judge(r, stats, findings);
    }
  }
  if (seconds > 0.0 || cases > 0) {
    // The random cases get their S seconds after the replay, however long that took.
    const double random_start = elapsed();
    generator g(seed);
    for (std::uint64_t n = 0;
         (cases == 0 || n < cases) && (seconds == 0.0 || elapsed() - random_start < seconds);
         ++n) {
      const request r = g.next();
      const double before = elapsed();
      judge(r, stats, findings);
      if (elapsed() - before > 5.0) {
        std::fprintf(stderr, "slow: %.1f s for %s\n", elapsed() - before, case_line(r).c_str());
      }
    }
  }
  report(stats, elapsed());
  flint_cleanup();
  if (findings != nullptr) std::fclose(findings);
  return stats.findings == 0 ? 0 : 1;
}
