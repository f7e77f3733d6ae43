// The figures that follow from a nesting result.
#include "model/nestkayit/nestkayit.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/geometry.h"
#include "base/number.h"
#include "base/order.h"
#include "base/text.h"
#include "model/kalite/dayanim.h"

namespace morvel {
namespace {

// Works out areas, fills, counts and labels from a nesting result at each call and stores none of
// them, so a change to pieces or sheets shows at once. Areas build upwards: a piece gives mm², a
// sheet sums its pieces and divides by 1e6, and a group sums its sheets in m². The ratios divide
// such sums and give 0 where the sheet area is zero.
int levha_sayisi(const GrupSonucu& grup, LevhaKaynagi kaynak) {
  return static_cast<int>(std::ranges::count(grup.levhalar, kaynak, &Levha::kaynak));
}

}  // namespace

double Yerlesim::dis_alan() const { return konturlu() ? geom::area(poli) : en * boy; }

double Yerlesim::alan() const { return net_mm2.value_or(dis_alan()); }

double Levha::kullanilan_m2() const { return order::sum(parcalar, &Yerlesim::alan) / 1e6; }

double Levha::kullanim() const { return alan_m2() == 0 ? 0.0 : kullanilan_m2() / alan_m2(); }

// Differs from `kullanim` only in the piece area: a 100x100 box with 4000 mm² of net steel counts
// as 0.01 m² here and 0.004 m² there.
double Levha::dis_kullanim() const {
  return alan_m2() == 0 ? 0.0 : order::sum(parcalar, &Yerlesim::dis_alan) / 1e6 / alan_m2();
}

std::string_view Levha::kaynak_adi() const {
  if (kaynak == LevhaKaynagi::kStandart) return "standart";
  return kaynak == LevhaKaynagi::kStok ? "stok" : "özel";
}

std::string Levha::ebat_metni() const { return fmt::format("{}x{}", num::trunc_int64(en), num::trunc_int64(boy)); }

void to_json(Json& cikti, const GrupArtigi& artik) {
  cikti = {{"kalinlik", artik.kalinlik},
           {"kalite", artik.kalite},
           {"en", artik.en},
           {"boy", artik.boy},
           {"kg", artik.kg},
           {"x", artik.x},
           {"y", artik.y},
           {"levha_no", artik.levha_no},
           {"levha", artik.levha}};
  // These two keys are left out when empty, so a reader must allow for their absence.
  if (!artik.sertifika_id.empty()) cikti["sertifika_id"] = artik.sertifika_id;
  if (!artik.kaynak_artik_id.empty()) cikti["kaynak_artik_id"] = artik.kaynak_artik_id;
}

std::vector<std::string> GrupSonucu::sigmayan_idler() const {
  std::vector<std::string> idler;
  for (const KutuParca& parca : sigmayan) idler.push_back(parca.objekt_id);
  return idler;
}

std::string GrupSonucu::kalite_etiketi() const {
  // A single grade equal to `kalite` would only repeat it, so it adds no brackets.
  if (kaliteler.empty() || (kaliteler.size() == 1 && kaliteler.front() == kalite)) return kalite;
  return fmt::format("{} ({})", kalite, text::join(kaliteler, ", "));
}

std::string GrupSonucu::grup_etiketi() const { return fmt::format("{:g} mm {}", kalinlik, kalite_etiketi()); }

std::optional<std::string> GrupSonucu::levha_kalitesi() const {
  if (kalite != YAPI_CELIGI) return kalite;
  return kalite::en_yuksek_kalite(kaliteler);
}

int GrupSonucu::standart_adet() const { return levha_sayisi(*this, LevhaKaynagi::kStandart); }

int GrupSonucu::stok_adet() const { return levha_sayisi(*this, LevhaKaynagi::kStok); }

int GrupSonucu::ozel_adet() const { return levha_sayisi(*this, LevhaKaynagi::kOzel); }

double GrupSonucu::toplam_alan() const { return order::sum(levhalar, &Levha::alan_m2); }

double GrupSonucu::kullanilan() const { return order::sum(levhalar, &Levha::kullanilan_m2); }

double GrupSonucu::fire() const {
  const double toplam = toplam_alan();
  // Weighted by area, not a mean over sheets: 3 m² used of a 4 m² sheet and none of a 1 m² sheet
  // give 1 - 3/5 = 0.4.
  return toplam == 0 ? 0.0 : 1 - kullanilan() / toplam;
}

}  // namespace morvel
