// The two roads from a body to its package, and the cache of results in front of them.
#include "cad/kernel/kovexcore/mesh/ag_ikili.h"

#include <algorithm>
#include <list>
#include <nlohmann/json.hpp>

#include "cad/kernel/kovexbase/ag_kilidi.h"
#include "cad/kernel/kovexbase/ilerleme.h"
#include "cad/kernel/kovexcore/mesh/ag_olcumu.h"
#include "cad/kernel/kovexcore/mesh/kumele.h"
#include "cad/kernel/kovexcore/mesh/paket_yazici.h"
#include "cad/kernel/kovexcore/solid/yuz_sekilleri.h"
#include "cad/kernel/kovexcore/stepio/okuma.h"

namespace morvel::kovexcore {
namespace {

constexpr std::size_t AG_SONUC_SINIR = 2;

/// A body with more faces than this gets the fast summary.
constexpr std::size_t AG_BUYUK_YUZ = 3000;

/// A loop's part of the progress, and after how many rounds it reports again.
struct Dongu {
  std::string_view metin;
  double bas = 0;
  double pay = 0;
  std::size_t aralik = 1;

  void bildir(std::size_t sira, std::size_t sayi) const {
    if (sira % aralik != 0) return;
    ilerleme_ayarla(Asama::ag, bas + pay * static_cast<double>(sira) / static_cast<double>(sayi),
                    fmt::format("{} ({}/{})", metin, sira, sayi));
  }
};

constexpr Dongu BLOK_DONGUSU = {"Yüzler işleniyor", 0.45, 0.45, 64};
constexpr Dongu ORNEK_DONGUSU = {"Gövdeler yerleştiriliyor", 0.9, 0.1, 256};

/// All that a result depends on, apart from the triangulations. The deflection follows from the units, and is too dear
/// to work out just for a look into the cache.
struct Istek {
  Sekiller birimler;
  std::vector<GovdeKaydi> adlilar;
  double kg_mm3 = 0;

  bool operator==(const Istek& oteki) const {
    const auto ayni_kayit = [](const GovdeKaydi& a, const GovdeKaydi& b) {
      return a.sekil.IsSame(b.sekil) && a.ad == b.ad && a.ic == b.ic && a.oz == b.oz;
    };
    return kg_mm3 == oteki.kg_mm3 && birimler == oteki.birimler &&
           std::ranges::equal(adlilar, oteki.adlilar, ayni_kayit);
  }
};

/// A package, and the shapes whose triangulations it was read from.
struct Uretim {
  AgPaketi paket;
  Sekiller temsil;
};

/// The last few results. Used only under `ag_kilidi`.
class SonucOnbellegi {
 public:
  /// Null when the request is new, or when someone has meshed its faces anew since.
  std::shared_ptr<const AgPaketi> al(const Istek& istek) {
    const auto kayit = std::ranges::find(kayitlar_, istek, &Kayit::istek);
    if (kayit == kayitlar_.end() || kayit->imza != ag_imza(kayit->temsil)) return nullptr;
    kayitlar_.splice(kayitlar_.end(), kayitlar_, kayit);
    return kayit->paket;
  }

  std::shared_ptr<const AgPaketi> koy(Istek istek, Uretim uretim) {
    auto paket = std::make_shared<const AgPaketi>(std::move(uretim.paket));
    AgImzasi imza = ag_imza(uretim.temsil);
    auto yer = std::ranges::find(kayitlar_, istek, &Kayit::istek);
    if (yer != kayitlar_.end()) yer = kayitlar_.erase(yer);
    kayitlar_.insert(yer, {std::move(istek), std::move(uretim.temsil), std::move(imza), paket});
    if (kayitlar_.size() > AG_SONUC_SINIR) kayitlar_.pop_front();
    return paket;
  }

 private:
  struct Kayit {
    Istek istek;
    Sekiller temsil;
    AgImzasi imza;
    std::shared_ptr<const AgPaketi> paket;
  };

  std::list<Kayit> kayitlar_;  ///< The least recently used comes first.
};

std::shared_ptr<const AgPaketi> ag_bos_paket() {
  auto paket = std::make_shared<AgPaketi>();
  ag_tampon({}, paket->baytlar);
  return paket;
}

/// The body number of each instance, given those of the solids among them.
std::vector<int> ornek_govdeleri(const Kumeleme& kume, std::span<const int> kati_govdeleri) {
  std::vector<int> govdeler;
  auto siradaki = kati_govdeleri.begin();
  for (const Ornek& ornek : kume.ornekler) {
    govdeler.push_back(kume.temsil[ornek.blok].ShapeType() == TopAbs_SOLID ? *siradaki++ : ADSIZ_GOVDE);
  }
  return govdeler;
}

std::vector<Blok> bloklari_kur(const Sekiller& temsil, double sapma, KonumHavuzu& havuz) {
  std::vector<Blok> bloklar;
  for (std::size_t sira = 0; sira < temsil.size(); ++sira) {
    bloklar.push_back(blok_kur(temsil[sira], sapma, havuz));
    BLOK_DONGUSU.bildir(sira, temsil.size());
  }
  return bloklar;
}

AgPaketi yerlestir(std::span<const Blok> bloklar, std::span<const Ornek> ornekler, std::span<const int> govdeler,
                   const KonumHavuzu& havuz) {
  AgPaketi paket;
  for (const Ornek& ornek : ornekler) paket.meta.sayilar += bloklar[ornek.blok];
  PaketYazici yazici(paket.meta.sayilar, paket.baytlar);
  for (std::size_t sira = 0; sira < ornekler.size(); ++sira) {
    const Ornek& ornek = ornekler[sira];
    yazici.yaz(bloklar[ornek.blok], afin(havuz.matris(ornek.konum)), ornek.ters, govdeler[sira]);
    ORNEK_DONGUSU.bildir(sira, ornekler.size());
  }
  return paket;
}

/// The area of a body that is large enough for the fast summary; nothing for a small one.
std::optional<double> buyuk_govdenin_alani(std::span<const Blok> bloklar, std::span<const Ornek> ornekler) {
  std::size_t yuz_say = 0;
  double alan = 0;
  for (const Ornek& ornek : ornekler) {
    yuz_say += bloklar[ornek.blok].yuzler.yuz_say;
    alan += bloklar[ornek.blok].yuzler.alan;
  }
  return yuz_say > AG_BUYUK_YUZ ? std::optional(alan) : std::nullopt;
}

/// A body with solids: one block for each geometry, written once for each placement.
Uretim ag_ikili_kumeli(const TopoDS_Shape& govde, const Istek& istek, double sapma, AsamaSaati& saat) {
  ilerleme_ayarla(Asama::ag, 0.0, "Ağ üretiliyor");
  KonumHavuzu havuz;
  Kumeleme kume = ag_kumele(istek.birimler, havuz);
  ag_uret(kume.temsil, sapma);
  saat.an("ag");
  step_mesh_kaydet(govde, sapma);
  saat.an("step_onbellek_yaz");

  ilerleme_ayarla(Asama::ag, AG_URETIM_ORANI, "Gövdeler eşleniyor");
  Sekiller kati_birimler = istek.birimler;
  std::erase_if(kati_birimler, [](const TopoDS_Shape& birim) { return birim.ShapeType() != TopAbs_SOLID; });
  GovdeEslemesi esleme = govde_esle(kati_birimler, istek.adlilar, havuz, istek.kg_mm3, sapma);
  saat.an("govde_esle");

  const std::vector<Blok> bloklar = bloklari_kur(kume.temsil, sapma, havuz);
  saat.an("blok");
  AgPaketi paket = yerlestir(bloklar, kume.ornekler, ornek_govdeleri(kume, esleme.numaralar), havuz);
  saat.an("yerlestir");

  if (const std::optional<double> alan = buyuk_govdenin_alani(bloklar, kume.ornekler)) {
    paket.meta.ozet = ozet_hizli(govde, istek.kg_mm3, kati_birimler, havuz, sapma, *alan);
  }
  if (!paket.meta.ozet) paket.meta.ozet = ozet_dogrudan(govde, istek.kg_mm3);
  saat.an("ozet");
  paket.meta.govdeler = std::move(esleme.govdeler);
  saat.an("paketle");
  return {std::move(paket), std::move(kume.temsil)};
}

/// A body without solids is a single block, so that an edge between two loose faces is written once. No progress is
/// reported, and there are no named bodies to match.
Uretim ag_ikili_klasik(const TopoDS_Shape& govde, const Istek& istek, double sapma, AsamaSaati& saat) {
  ekran_icin_agla(govde, sapma);
  saat.an("ag");
  step_mesh_kaydet(govde, sapma);
  saat.an("step_onbellek_yaz");
  saat.an("govde_esle");

  KonumHavuzu havuz;
  Blok blok;
  const std::vector<KayitliYuz> kayitli_yuzler = yuz_kayitlari(govde);
  saat.an("yuz_kayit");
  blok.yuzler = yuzleri_topla(kayitli_yuzler, havuz);
  saat.an("yuz_topla");
  const std::vector<KayitliKenar> kayitli_kenarlar = kenar_kayitlari(govde, sapma, havuz);
  saat.an("kenar_kayit");
  blok.kenarlar = kenarlari_topla(kayitli_kenarlar, havuz);
  saat.an("kenar_topla");

  AgPaketi paket;
  if (!kutu(govde).IsVoid()) paket.meta.ozet = ozet_dogrudan(govde, istek.kg_mm3);
  saat.an("ozet");
  paket.meta.sayilar += blok;
  PaketYazici(paket.meta.sayilar, paket.baytlar).yaz(blok, Affine3(), /*ters=*/false, ADSIZ_GOVDE);
  saat.an("paketle");
  return {std::move(paket), {govde}};
}

}  // namespace

void to_json(Json& json, const AgBilgisi& meta) {
  json = {{"govdeler", meta.govdeler},   {"ozet", json::or_null(meta.ozet)}, {"yuz", meta.sayilar.yuz},
          {"ucgen", meta.sayilar.ucgen}, {"kose", meta.sayilar.kose},        {"kenar", meta.sayilar.kenar}};
}

std::shared_ptr<const AgPaketi> ag_ikili(const TopoDS_Shape& govde, std::span<const GovdeKaydi> adlilar,
                                         std::optional<double> yogunluk) {
  if (govde.IsNull()) return ag_bos_paket();

  AsamaSaati saat;  // Started first, so that the wait for the lock shows.
  const std::lock_guard kilit(ag_kilidi());
  static SonucOnbellegi onbellek;

  Istek istek{birimler(govde), {adlilar.begin(), adlilar.end()}, yogunluk_kg_mm3(yogunluk)};
  saat.an("kesif");
  if (auto paket = onbellek.al(istek)) {
    saat.an("onbellek");
    saat.yayimla(/*isabet=*/true);
    return paket;
  }
  saat.an("anahtar");

  const double sapma = ag_sapmasi(govde, /*ucgenden=*/false);
  saat.an("kesif");
  Uretim uretim = icerir(govde, TopAbs_SOLID) ? ag_ikili_kumeli(govde, istek, sapma, saat)
                                              : ag_ikili_klasik(govde, istek, sapma, saat);
  auto paket = onbellek.koy(std::move(istek), std::move(uretim));
  saat.yayimla(/*isabet=*/false);
  return paket;
}

}  // namespace morvel::kovexcore
