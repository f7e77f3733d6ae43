// The working-day calendar, the planner, and the tables of a finished plan.
#include "costing/gantt/gantt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <queue>
#include <utility>

#include "base/error.h"
#include "base/number.h"
#include "base/order.h"

namespace morvel::gantt {
namespace {

// Assigns the children of the root to lanes and turns the resulting day numbers into dates.
// Planning runs on fractional working days counted from 0; a queue of lanes, ordered by the time
// they become free, gives each task its start. Calendar dates enter through one conversion that
// skips weekends, and the summary, the table and the list of days are derived from the finished
// tasks. Summary and day list must get the same start date as the planner, or their dates will not
// match the tasks.
constexpr int kHaftaninGunleri = 7;
constexpr int kHaftaninIsGunleri = 5;
constexpr Date kTakvimSonu{9999, 12, 31};  // A Friday.
/// In days. Fractions that should add up to a whole day may miss it by this much.
constexpr double kGunToleransi = 1e-9;

/// The working days from the Monday of `gun`'s week to `gun`; a weekend counts as the Monday after it.
int hafta_ici_sirasi(Date gun) { return std::min(gun.weekday(), kHaftaninIsGunleri); }

/// The lanes, with the one that is free first on top; of equals, the lowest number.
using Hatlar = std::priority_queue<std::pair<double, int>, std::vector<std::pair<double, int>>, std::greater<>>;

Hatlar bos_hatlar(int kisi, std::size_t en_cok_gorev) {
  Hatlar hatlar;
  // There is at least one lane, even for 0 people. More lanes than tasks would never be used, so a
  // huge number of people does not build a huge queue. With no tasks the queue is empty, and the
  // planner's loop then never asks it for a lane.
  for (int hat = 1; hat <= std::max(kisi, 1) && hatlar.size() < en_cok_gorev; ++hat) hatlar.emplace(0.0, hat);
  return hatlar;
}

/// The working days that the plan spans.
int gun_sayisi(std::span<const Gorev> gorevler) {
  const Gorev* son = order::first_max(gorevler, &Gorev::bit_gun);
  // The tolerance keeps an end of 3.0000000001 at 3 days instead of 4. An empty plan spans 0.
  return son ? num::ceil_int(son->bit_gun - kGunToleransi) : 0;
}

}  // namespace

Date is_gunu_ekle(Date baslangic, double n) {
  // Counted from the Monday of the starting week, five working days are seven days of the calendar.
  const double sira = hafta_ici_sirasi(baslangic) + std::ceil(std::max(n, 0.0));
  const double gunler = std::floor(sira / kHaftaninIsGunleri) * kHaftaninGunleri + std::fmod(sira, kHaftaninIsGunleri) -
                        baslangic.weekday();
  // The sum stays a double until this check, so an enormous count is rejected before the
  // conversion to an integer. The negated form also rejects NaN.
  if (!(gunler <= kTakvimSonu - baslangic)) {
    throw InvalidValue("Üretim planı 9999 yılından sonra bitiyor; günlük üretimi ve ağırlıkları kontrol edin.");
  }
  return baslangic.plus_days(num::trunc_int64(gunler));
}

std::vector<Gorev> gantt_planla(const Bom& bom, const maliyet::MaliyetParametreleri& mp, const GanttParametreleri& gp,
                                const maliyet::IsEmegi* emek) {
  // Labour by weight is worked out here if the caller passes none. The local variable keeps it
  // alive for the reference below.
  const maliyet::IsEmegi agirlikla = emek ? maliyet::IsEmegi{} : maliyet::agirlikla_emek(bom, mp);
  const std::vector<maliyet::Emek>& sureler = emek ? emek->gruplar : agirlikla.gruplar;
  std::vector<Gorev> gorevler;
  Hatlar hatlar = bos_hatlar(gp.kisi, bom.kok->cocuklar.size());
  for (std::size_t i = 0; i < bom.kok->cocuklar.size(); ++i) {
    const Kalem* kalem = bom.kok->cocuklar[i];
    const double kg = maliyet::uretim_kg(*kalem);
    // The durations are matched to the children by position, which is why skipped children still
    // use up an index.
    const double sure = i < sureler.size() ? sureler[i].adam_gun : 0;
    // An item with weight but no duration is kept, for example when the daily output is 0; it then
    // takes no lane time.
    if (kg <= 0 && !(emek && sure > 0)) continue;

    // Copies the pair, so the start and lane number stay valid after the pop below.
    const auto [bas, hat] = hatlar.top();
    const double bit = bas + sure;
    // A task from 1.5 to 3.0 occupies days 1 and 2: floor(1.5) = 1 and ceil(3.0) - 1 = 2. The
    // tolerance stops rounding noise from adding a day at either end. A task of no length starting
    // at 2.0 would end on day 1, so the maximum holds it on day 2.
    const double ilk_gun = std::floor(bas + kGunToleransi);
    const double son_gun = std::max(std::ceil(bit - kGunToleransi) - 1, ilk_gun);
    gorevler.push_back({.pos = kalem->pos,
                        .objekt_id = kalem->objekt_id,
                        .ad = kalem->ad,
                        .adet = kalem->etkin_miktar,
                        .kg = kg,
                        .adam_gun = sure,
                        .hat = hat,
                        .bas_gun = bas,
                        .bit_gun = bit,
                        .bas_tarih = is_gunu_ekle(gp.baslangic, ilk_gun),
                        .bit_tarih = is_gunu_ekle(gp.baslangic, son_gun)});
    // The queue cannot reorder an entry in place, so the lane is taken out and put back with its
    // new free time.
    hatlar.pop();
    hatlar.emplace(bit, hat);
  }
  return gorevler;
}

std::vector<Row> gantt_ozeti(std::span<const Gorev> gorevler, const GanttParametreleri& gp,
                             const maliyet::MaliyetParametreleri& mp) {
  // The last day has index `gunler` - 1, as days count from 0. If tasks exist but span 0 days, the
  // count of -1 is taken as 0 and the end is the first working day.
  const int gunler = gun_sayisi(gorevler);
  std::vector<Row> satirlar{
      {"Kişi (paralel hat)", gp.kisi},
      {"Günlük üretim (kg / kişi / gün)", mp.kg_gun},
      {"Başlangıç", is_gunu_ekle(gp.baslangic, 0).iso()},
      {"Toplam iş günü (takvim)", gunler},
      {"Bitiş (iş günü)", gorevler.empty() ? "" : is_gunu_ekle(gp.baslangic, gunler - 1).iso()},
      {"Toplam adam-gün", num::round(order::sum(gorevler, &Gorev::adam_gun), 2)},
      {"Görev sayısı", gorevler.size()},
  };
  // Keyed by lane number, so the loads are listed in lane order; they are summed unrounded.
  std::map<int, double> yukler;
  for (const Gorev& gorev : gorevler) yukler[gorev.hat] += gorev.adam_gun;
  for (const auto& [hat, yuk] : yukler) {
    satirlar.push_back({fmt::format("Hat {} yükü (adam-gün)", hat), num::round(yuk, 2)});
  }
  return satirlar;
}

std::vector<Row> gantt_tablosu(std::span<const Gorev> gorevler) {
  std::vector<Row> satirlar;
  for (const Gorev& gorev : gorevler) {
    // Rounding here is for display; the dates were fixed from the exact day values during
    // planning.
    satirlar.push_back({gorev.pos, gorev.objekt_id, gorev.ad, num::round(gorev.adet, 3), num::round(gorev.kg, 1),
                        num::round(gorev.adam_gun, 2), gorev.hat, gorev.bas_tarih.iso(), gorev.bit_tarih.iso(),
                        num::round(gorev.bas_gun, 2), num::round(gorev.bit_gun, 2)});
  }
  return satirlar;
}

std::vector<Date> gantt_gunleri(std::span<const Gorev> gorevler, const GanttParametreleri& gp) {
  const int gunler = gun_sayisi(gorevler);
  std::vector<Date> tarihler;
  for (int gun = 0; gun < gunler; ++gun) tarihler.push_back(is_gunu_ekle(gp.baslangic, gun));
  return tarihler;
}

}  // namespace morvel::gantt
