// kovex cizim MODEL.kovex -o FILE.pdf|FILE.dxf [--dil tr|en]
// Builds a model and writes its drawing, with the sheet of lists if it has any; a model with a feature that failed gets
// none. Errors and warnings go to stderr.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "cad/drawing/kovexdraft/kovexdraft.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexbase/kati_olcusu.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kernel/kovexcore/mesh/govde_esle.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"
#include "komutlar.h"
#include "model_dosyasi.h"

namespace morvel::kovex {
namespace {

using namespace kovexdraft;

/// Every body of a model that has named bodies, weighed with the density that the title block uses; none for a lone
/// part. A solid that no record names is the part itself, under the model's number and name; where such solids differ
/// in weight, each kind is numbered as the bridge numbers it.
std::vector<ParcaSatiri> parca_listesi(const KurulanModel& kurulan) {
  kovexbase::KonumHavuzu havuz;
  const double yogunluk = model_yogunlugu(kurulan.model);
  const kovexbase::Sekiller katilar = kovexbase::katilar(kurulan.cikti.govde);
  const kovexcore::GovdeEslemesi esleme = kovexcore::govde_esle(katilar, kurulan.cikti.govdeler, havuz, yogunluk);
  if (esleme.govdeler.empty()) return {};
  const std::string no = json::if_truthy(kurulan.model, "no").text_or("");

  std::vector<ParcaGovdesi> govdeler;
  std::vector<std::size_t> adsizlar;
  for (std::size_t i = 0; i < katilar.size(); ++i) {
    if (esleme.numaralar[i] == kovexcore::ADSIZ_GOVDE) {
      const kovexbase::KutleCifti kutle = kovexbase::kati_kutle(katilar[i], havuz);
      adsizlar.push_back(govdeler.size());
      govdeler.push_back(
          {.ad = no, .ic = kurulan.ad, .kg = num::round(kutle.hacim * yogunluk, 3), .merkez = kutle.merkez});
      continue;
    }
    const kovexcore::GovdeBilgisi& govde = esleme.govdeler[static_cast<std::size_t>(esleme.numaralar[i])];
    // An imported part is numbered by its file, as every road numbers it, not by the name of the feature.
    govdeler.push_back(
        {.ad = govde.no.empty() ? govde.ad : govde.no, .ic = govde.ic, .kg = govde.kg, .merkez = govde.merkez});
  }
  std::vector<double> agirliklar;
  for (const std::size_t i : adsizlar) {
    if (std::ranges::find(agirliklar, govdeler[i].kg) == agirliklar.end()) agirliklar.push_back(govdeler[i].kg);
  }
  if (agirliklar.size() > 1) {
    for (const std::size_t i : adsizlar) {
      const auto tur = std::ranges::find(agirliklar, govdeler[i].kg) - agirliklar.begin();
      govdeler[i].ad = fmt::format("{}-P{:02d}", no.empty() ? kovexcore::VARSAYILAN_URUN : no, tur + 1);
    }
  }
  return parca_grupla(govdeler);
}

/// Each frame's cut list under the bars' names that the job buys them by, on every road: the stock section that the
/// members' solids show ("Kutu profil 40x40x3"), not the model's name for its profile ("KUTU 40x40x3").
kovexbase::KimlikTablosu<kovexcore::IskeletKaydi> alinan_cubuklar(const KurulanModel& kurulan) {
  kovexbase::KimlikTablosu<kovexcore::IskeletKaydi> iskeletler = kurulan.cikti.iskelet;
  const double yogunluk = model_yogunlugu(kurulan.model);
  for (auto& [kimlik, iskelet] : iskeletler) {
    const auto cubuk = kovexbridge::uye_cubugu(kurulan.cikti.iskelet_uyeler, iskelet.profil, yogunluk);
    if (cubuk) iskelet.profil = cubuk->tur + " " + cubuk->kesit;
  }
  return iskeletler;
}

std::vector<PaftaSozlugu> sayfalari_ciz(const KurulanModel& kurulan, Dil dil) {
  const kovexcore::KurCiktisi& cikti = kurulan.cikti;
  ResimAyari ayar{.dil = dil, .sagalt = cikti.sac.empty() ? SagAlt::izo : SagAlt::acinim};
  const ResimEki ek{.adlilar = cikti.govdeler,
                    .sac = cikti.sac,
                    .dislidelikler = cikti.dislidelikler,
                    .delikbilgi = cikti.delikbilgi,
                    .parcalar = parca_listesi(kurulan),
                    .iskelet = alinan_cubuklar(kurulan),
                    .kaynaklar = cikti.kaynaklar};
  // Each sheet's title block numbers it among the drawing's.
  ResimAyari liste_ayari = ayar;
  liste_ayari.sayfa_no = liste_ayari.sayfa_sayisi = 2;
  std::optional<PaftaSozlugu> liste = liste_sayfasi(kurulan.model, ek, liste_ayari);
  ayar.sayfa_sayisi = liste ? 2 : 1;
  std::vector<PaftaSozlugu> sayfalar;
  sayfalar.push_back(sayfa(cikti.govde, kurulan.model, ayar, ek));
  if (liste) sayfalar.push_back(std::move(*liste));
  return sayfalar;
}

struct Secenekler {
  std::string model;
  std::string dosya;
  std::string dil = "tr";
};

int ciz(const Secenekler& secenekler) {
  const KurulanModel kurulan = model_dosyasini_kur(os::to_path(secenekler.model));
  hatalari_yaz(kurulan.cikti, /*uyarilar=*/true);
  // A drawing of what is left of a model whose feature failed would be taken for the part's, as its STEP would.
  if (!kurulan.cikti.hatasiz()) {
    std::cerr << "kovex: model kurulamadı, resim çizilmedi\n";
    return BASARISIZ;
  }

  const std::vector<PaftaSozlugu> sayfalar = sayfalari_ciz(kurulan, secenekler.dil == "en" ? Dil::en : Dil::tr);
  for (const std::string& uyari : sayfalar.front().uyari) std::cerr << "kovex: " << uyari << '\n';

  if (os::lower_extension(os::to_path(secenekler.dosya)) == ".pdf") {
    pdf_yaz(sayfalar, os::to_path(secenekler.dosya));
  } else {
    dxf_yaz(sayfalar, os::to_path(secenekler.dosya));
  }
  return BASARILI;
}

}  // namespace

Calistirici cizim_komutu(CLI::App& komut) {
  const auto secenekler = std::make_shared<Secenekler>();
  komut.add_option("MODEL", secenekler->model, "Model dosyası (.kovex)")->required();
  komut.add_option("-o,--cikti", secenekler->dosya, "Yazılacak dosya: .pdf ya da .dxf")
      ->required()
      ->check([](const std::string& dosya) {
        return text::is_one_of(os::lower_extension(os::to_path(dosya)), {".pdf", ".dxf"})
                   ? ""
                   : "Bilinmeyen dosya biçimi: " + dosya + " (yazılabilenler: .pdf, .dxf)";
      });
  komut.add_option("--dil", secenekler->dil, "Resmin dili")->check(CLI::IsMember({"tr", "en"}))->capture_default_str();
  return [secenekler] { return ciz(*secenekler); };
}

}  // namespace morvel::kovex
