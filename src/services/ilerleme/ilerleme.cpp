// The progress record behind its lock, and the estimate of the time left.
#include "services/ilerleme/ilerleme.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

#include "base/clock.h"
#include "base/number.h"

namespace morvel::ilerleme {
namespace {

/// Times are wall-clock seconds.
struct Kayit {
  // Empty after a reset, so the first named report always counts as a new step.
  std::string adim;
  std::optional<std::int64_t> i;
  std::optional<std::int64_t> n;
  std::optional<double> baslangic;
  bool mesgul = false;
  std::optional<double> adim_baslangic;
  std::optional<double> tahmin_s;
};

struct KilitliKayit {
  std::mutex kilit;
  Kayit kayit;
};

// A function-local static is built once, on first use, even when several threads arrive together.
KilitliKayit& ortak() {
  static KilitliKayit tek;
  return tek;
}

// Copies the whole record under the lock, so the fields belong to one moment and the arithmetic in
// `durum` runs without holding it.
Kayit kayit_kopyasi() {
  const std::scoped_lock tut(ortak().kilit);
  return ortak().kayit;
}

std::optional<double> kalan_sure(const Kayit& kayit, double simdi, double gecen) {
  // A non-zero estimate wins over the item counts: 90 s expected with 30 s gone leaves 60, and 120
  // s gone leaves 0 instead of a negative number.
  if (kayit.tahmin_s.value_or(0) != 0) return std::max(*kayit.tahmin_s - gecen, 0.0);
  // The first item alone says too little about the rest.
  if (kayit.i.value_or(0) <= 1 || kayit.n.value_or(0) == 0 || !kayit.adim_baslangic) return std::nullopt;
  // Average time per finished item, times the items left: 4 of 10 done in 20 s gives 20 / 4 * 6 =
  // 30 s.
  return (simdi - *kayit.adim_baslangic) / static_cast<double>(*kayit.i) * static_cast<double>(*kayit.n - *kayit.i);
}

}  // namespace

void sifirla(bool mesgul, std::optional<double> tahmin_s) {
  auto& [kilit, kayit] = ortak();
  const std::scoped_lock tut(kilit);
  // Clears the old step name too, so a step of the same name in the next operation gets a fresh
  // clock.
  kayit = {};
  kayit.mesgul = mesgul;
  kayit.tahmin_s = tahmin_s;
  if (mesgul) kayit.baslangic = clock::unix_seconds();
}

void bildir(std::string_view adim, std::optional<std::int64_t> i, std::optional<std::int64_t> n) {
  auto& [kilit, kayit] = ortak();
  const std::scoped_lock tut(kilit);
  if (adim != kayit.adim) {
    kayit.adim = adim;
    kayit.adim_baslangic = clock::unix_seconds();
  }
  // Both counts are overwritten even when left out, so a report with only a name clears the
  // previous step's numbers.
  kayit.i = i;
  kayit.n = n;
  if (!kayit.baslangic) kayit.baslangic = clock::unix_seconds();
}

void bitir() {
  auto& [kilit, kayit] = ortak();
  const std::scoped_lock tut(kilit);
  kayit.mesgul = false;
}

IlerlemeDurumu durum() {
  const Kayit kayit = kayit_kopyasi();
  const double simdi = clock::unix_seconds();
  // Without a start time the elapsed time is 0.
  const double gecen = simdi - kayit.baslangic.value_or(simdi);
  const auto kalan = kalan_sure(kayit, simdi, gecen);
  return {.adim = kayit.adim,
          .i = kayit.i,
          .n = kayit.n,
          .mesgul = kayit.mesgul,
          .sure_s = num::round(gecen, 1),
          .kalan_s = kalan ? std::optional(num::round_int64(*kalan)) : std::nullopt};
}

void to_json(Json& cikti, const IlerlemeDurumu& durum) {
  cikti = {{"adim", durum.adim},     {"i", json::or_null(durum.i)}, {"n", json::or_null(durum.n)},
           {"mesgul", durum.mesgul}, {"sure_s", durum.sure_s},      {"kalan_s", json::or_null(durum.kalan_s)}};
}

}  // namespace morvel::ilerleme
