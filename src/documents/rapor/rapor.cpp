// Puts the report together: the steps, then the sheets in their order, then the language.
#include "documents/rapor/rapor.h"

#include "analysis/analiz/analiz.h"
#include "documents/rapor/sayfalar.h"
#include "procurement/tedarik/belgeler.h"
#include "services/ceviri/ceviri.h"

namespace morvel::rapor {
namespace {

std::vector<Sayfa> standart_sayfalar(const Girdi& g, const Sonuclar& s) {
  std::array govde{
      agac_sayfasi(g.bom),
      hammadde_ozet_sayfasi(g.bom, g.ha),
      sac_sayfasi(g.ha),
      levha_ihtiyaci_sayfasi(g.ha),
      nesting_sayfasi(s.levhalar, g.secenekler.stok),
      kesim_kontrol_sayfasi(s.levhalar.kontrol),
      profil_kesim_sayfasi(g.ha),
      profil_nest_sayfasi(s.cubuklar),
      hammadde_ayrinti_sayfasi(g.bom, g.ha),
      satinalma_sayfasi(s.satinalma),
      civata_sayfasi(s.civatalar),
      uretim_sayfasi(s.uretim),
      cizim_kontrol_sayfasi(s.cizimler),
      is_emri_sayfasi(s.is_emirleri),
      weld_log_sayfasi(s.weld_log),
      operasyon_sayfasi(s),
      maliyet_sayfasi(s),
      teklif_sayfasi(s),
      gantt_sayfasi(s.gorevler, g.secenekler),
      uyari_sayfasi(g.bom),
  };
  std::vector<Sayfa> sayfalar{ozet_sayfasi(g.bom, govde)};
  std::ranges::move(govde, std::back_inserter(sayfalar));
  return sayfalar;
}

void basliklari_cevir(Sayfa& sayfa, std::string_view dil) {
  const auto tabloyu_cevir = [dil](std::string& ad, std::vector<std::string>& basliklar) {
    ad = ceviri::cevir(ad, dil);
    for (std::string& baslik : basliklar) baslik = ceviri::cevir(baslik, dil);
  };
  tabloyu_cevir(sayfa.ad, sayfa.basliklar);
  tabloyu_cevir(sayfa.ek_baslik, sayfa.ek_basliklar);
  tabloyu_cevir(sayfa.ek2_baslik, sayfa.ek2_basliklar);
  for (EkTablo& tablo : sayfa.ekler) tabloyu_cevir(tablo.baslik, tablo.basliklar);
}

}  // namespace

Rapor rapor_kur(Bom& bom, const profil::Profil& profil, const std::optional<std::filesystem::path>& cizim_klasoru,
                const RaporSecenekleri& secenekler) {
  if (!bom.kok) throw InvalidValue("Parça listesinde hiç kalem yok.");
  std::optional<analiz::HammaddeAnalizi> kendi_analizi;
  if (!secenekler.ha) kendi_analizi = analiz::analiz_et(bom, profil, cizim_klasoru, secenekler.hammadde_ayarlari);
  const Girdi girdi{bom, secenekler.ha ? *secenekler.ha : *kendi_analizi, profil, cizim_klasoru, secenekler};

  Sonuclar sonuclar = hesapla(girdi);
  std::vector<Sayfa> sayfalar = standart_sayfalar(girdi, sonuclar);
  // The optional sheets go before the warnings.
  if (secenekler.karsilastirma) sayfalar.insert(sayfalar.end() - 1, revizyon_sayfasi(*secenekler.karsilastirma, bom));
  if (auto siparisler = tedarik::siparis_sayfasi(secenekler.siparisler))
    sayfalar.insert(sayfalar.end() - 1, std::move(*siparisler));
  for (Sayfa& sayfa : sayfalar) basliklari_cevir(sayfa, secenekler.dil);
  return {std::move(sayfalar), std::move(sonuclar)};
}

void kesim_kontrolunu_koy(std::vector<Sayfa>& sayfalar, const cutverify::Satirlar& kontrol, std::string_view dil) {
  Sayfa yeni = kesim_kontrol_sayfasi(kontrol);
  basliklari_cevir(yeni, dil);
  for (Sayfa& sayfa : sayfalar) {
    if (sayfa.ad == yeni.ad) sayfa = std::move(yeni);
  }
}

std::vector<Sayfa> rapor_verisi(Bom& bom, const profil::Profil& profil,
                                const std::optional<std::filesystem::path>& cizim_klasoru,
                                const RaporSecenekleri& secenekler) {
  return rapor_kur(bom, profil, cizim_klasoru, secenekler).sayfalar;
}

}  // namespace morvel::rapor
