// The labour by operation of each level-1 item, in the form in which the labour by weight is shown and planned.
#include <unordered_map>

#include "base/order.h"
#include "costing/operasyon/ayarlar.h"
#include "costing/operasyon/operasyon.h"

namespace morvel::operasyon {
namespace {

/// The child of the root that the item lies in, or none for the root itself.
const Kalem* seviye1_atasi(const Kalem* kalem) {
  while (kalem && kalem->ebeveyn && kalem->ebeveyn->ebeveyn) kalem = kalem->ebeveyn;
  return kalem && kalem->ebeveyn ? kalem : nullptr;
}

double toplam(const Operasyonlar& o) { return o.kesim + o.bukum + o.kaynak + o.boya + o.montaj; }

double tutar(const Operasyonlar& saat, const Operasyonlar& ucret) {
  double t = 0;
  for (const Operasyon& operasyon : kOperasyonlar) t += saat.*operasyon.alan * ucret.*operasyon.alan;
  return t;
}

/// Adds `saat` of each operation times `pay` to `hedef`.
void ekle(Operasyonlar& hedef, const Operasyonlar& saat, double pay = 1) {
  for (const Operasyon& operasyon : kOperasyonlar) hedef.*operasyon.alan += saat.*operasyon.alan * pay;
}

Operasyonlar grup_saati(const GrupSatiri& grup, double saat) {
  return grup.islem == GrupIslemi::kaynak ? Operasyonlar{.kaynak = saat} : Operasyonlar{.montaj = saat};
}

/// The job's hours shared by the weight that the final assembly puts together, or evenly where nothing weighs.
void isin_saatlerini_dagit(const Kalem& kok, const Operasyonlar& isin, std::vector<Operasyonlar>& gruplar) {
  std::vector<double> agirlik;
  for (const Kalem* cocuk : kok.cocuklar)
    agirlik.push_back(cocuk->sinif != SATINALMA ? std::max(cocuk->toplam_kg().value_or(0), 0.0) : 0.0);
  double toplam_agirlik = order::sum(agirlik, std::identity{});
  if (toplam_agirlik <= 0) {
    for (std::size_t i = 0; i < agirlik.size(); ++i) agirlik[i] = kok.cocuklar[i]->sinif != SATINALMA ? 1 : 0;
    toplam_agirlik = order::sum(agirlik, std::identity{});
  }
  if (toplam_agirlik <= 0) return;
  for (std::size_t i = 0; i < gruplar.size(); ++i) ekle(gruplar[i], isin, agirlik[i] / toplam_agirlik);
}

}  // namespace

maliyet::IsEmegi is_emegi(const Bom& bom, const analiz::HammaddeAnalizi& ha, const OperasyonSonucu& s,
                          const Json& ayar) {
  const Kalem& kok = *bom.kok;
  std::unordered_map<const Kalem*, std::size_t> sira;
  for (std::size_t i = 0; i < kok.cocuklar.size(); ++i) sira.emplace(kok.cocuklar[i], i);
  std::vector<Operasyonlar> gruplar(kok.cocuklar.size());
  Operasyonlar isin;  // What belongs to no child of the root.
  const auto yaz = [&](const Kalem* kalem, const Operasyonlar& saat) {
    const auto yer = sira.find(seviye1_atasi(kalem));
    ekle(yer != sira.end() ? gruplar[yer->second] : isin, saat);
  };

  for (std::size_t i = 0; i < ha.sac_parcalar.size() && i < s.sac_saatleri.size(); ++i)
    yaz(ha.sac_parcalar[i].parca, s.sac_saatleri[i]);
  for (std::size_t i = 0; i < s.gruplar.size() && i < s.grup_saatleri.size(); ++i)
    yaz(s.gruplar[i].kalem, grup_saati(s.gruplar[i], s.grup_saatleri[i]));
  for (const LevhaHazirligi& hazirlik : s.levha_hazirliklari) isin.kesim += hazirlik.saat;
  isin_saatlerini_dagit(kok, isin, gruplar);

  const Operasyonlar ucretler = saat_ucretleri(ayar);
  maliyet::IsEmegi emek;
  for (const Operasyonlar& grup : gruplar)
    emek.gruplar.push_back({toplam(grup) / IS_GUNU_SAATI, tutar(grup, ucretler)});
  // The whole as the operations sheet and the quotation show it.
  emek.toplam = {s.toplam_saat / IS_GUNU_SAATI, s.toplam_tutar};
  return emek;
}

}  // namespace morvel::operasyon
