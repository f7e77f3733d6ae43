// The field changes of an item that both lists have, one row per field, in a fixed order.
#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/text.h"
#include "documents/fark/eslestirme.h"

namespace morvel::fark::detail {
namespace {

/// Quantities closer than this are equal.
constexpr double MIKTAR_TOLERANSI = 1e-6;
/// Unit weights are equal within this share of the larger one, and never closer than 1e-6 kg.
constexpr double AGIRLIK_PAYI = 0.005;
constexpr double ASGARI_AGIRLIK_TOLERANSI = 1e-6;

bool dolu(std::optional<double> deger) { return deger && *deger != 0; }

std::string ebat_metni(const Kalem& k) {
  if (!k.ebat_mm) return "";
  return num::general(k.ebat_mm->first) + "×" + num::general(k.ebat_mm->second);
}

std::vector<std::string> belgeler(const Kalem& k) {
  std::vector<std::string> metinler;
  for (const Dokuman& dokuman : k.dokumanlar) metinler.push_back(dokuman.metin());
  std::ranges::sort(metinler);
  return metinler;
}

}  // namespace

void alan_farklari(const Kalem& a, const Kalem& b, std::vector<FarkSatiri>& satirlar) {
  const Baglam baglam(b);
  const auto ekle = [&](std::string_view tur, Cell eski, Cell yeni, double delta_kg = 0) {
    satirlar.push_back(baglam.satir(tur, std::move(eski), std::move(yeni), delta_kg));
  };
  const bool ayni_parca = a.objekt_id == b.objekt_id;
  // An item whose children are weighed carries no weight of its own: its changes show in their rows.
  const double tartilir = agirligi_kendinde(b) ? 1 : 0;
  const double w = tartilir * (dolu(b.net_kg) ? *b.net_kg : a.net_kg.value_or(0));

  if (ayni_parca && a.pos != b.pos) ekle("POS", a.pos, b.pos);
  if (std::abs(a.miktar - b.miktar) > MIKTAR_TOLERANSI) {
    const double ust_adedi = b.ebeveyn ? b.ebeveyn->etkin_miktar : 1;
    ekle("MİKTAR", num::general(a.miktar) + " " + a.birim, num::general(b.miktar) + " " + b.birim,
         (b.miktar - a.miktar) * w * ust_adedi);
  } else if (std::abs(a.etkin_miktar - b.etkin_miktar) > MIKTAR_TOLERANSI) {
    ekle("ETKİN MİKTAR", a.etkin_miktar, b.etkin_miktar, (b.etkin_miktar - a.etkin_miktar) * w);
  }
  if (a.birim != b.birim) ekle("BİRİM", a.birim, b.birim);
  if (ayni_parca && a.rev != b.rev) ekle("REV", a.rev, b.rev);
  if (ayni_parca && text::trim(a.ad) != text::trim(b.ad)) ekle("AÇIKLAMA", a.ad, b.ad);
  if (text::trim(a.norm) != text::trim(b.norm)) ekle("MALZEME", a.norm, b.norm);
  if (text::trim(a.kaplama) != text::trim(b.kaplama)) ekle("KAPLAMA", a.kaplama, b.kaplama);
  // A weight that neither list states, each summed from the rows below it, changes with them, whose rows say so.
  if ((a.net_kg || b.net_kg) && !(a.kg_alttan && b.kg_alttan)) {
    const double eski = a.net_kg.value_or(0), yeni = b.net_kg.value_or(0);
    const double tolerans = std::max(AGIRLIK_PAYI * std::max(eski, yeni), ASGARI_AGIRLIK_TOLERANSI);
    if (std::abs(yeni - eski) > tolerans)
      ekle("AĞIRLIK", a.net_kg, b.net_kg, (yeni - eski) * b.etkin_miktar * tartilir);
  }
  if (a.ebat_mm != b.ebat_mm) ekle("EBAT", ebat_metni(a), ebat_metni(b));
  if (const auto eski = belgeler(a), yeni = belgeler(b); eski != yeni)
    ekle("BELGE", text::join(eski, "; "), text::join(yeni, "; "));
}

}  // namespace morvel::fark::detail
