// kovex cizim MODEL.kovex -o FILE.pdf|FILE.dxf [--dil tr|en]
// Builds a model and writes its drawing, with the sheet of lists if it has any; a model with a feature that failed gets
// none. Errors and warnings go to stderr.
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <Bnd_Box.hxx>
#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "cad/drawing/kovexdraft/kovexdraft.h"
#include "cad/exchange/kovexbridge/kovexbridge.h"
#include "cad/kernel/kovexbase/kati_olcusu.h"
#include "cad/kernel/kovexbase/sekil.h"
#include "cad/kernel/kovexbase/vektor.h"
#include "cad/kernel/kovexcore/mesh/govde_esle.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"
#include "komutlar.h"
#include "model_dosyasi.h"

namespace morvel::kovex {
namespace {

using namespace kovexdraft;

/// mm: how far a member's point on the outside of its section may lie from the solid that holds it.
constexpr double UYE_TOLERANSI = 0.001;

/// The frame, by its feature and placement, whose members each solid holds; empty for a solid of no frame. The kernel
/// leaves a frame of round tube whose crossbar meets its posts in T-joints in several solids, which are one welded
/// part, as the bridge and the job hold it: each placement's members have an id of their own.
std::vector<std::string> iskeletleri(const kovexbase::Sekiller& katilar,
                                     std::span<const kovexcore::IskeletUyesi> uyeler) {
  std::vector<std::string> iskelet(katilar.size());
  if (uyeler.empty()) return iskelet;
  std::vector<Bnd_Box> kutular(katilar.size());
  for (std::size_t i = 0; i < katilar.size(); ++i) {
    BRepBndLib::Add(katilar[i], kutular[i]);
    kutular[i].Enlarge(UYE_TOLERANSI);
  }
  for (const kovexcore::IskeletUyesi& uye : uyeler) {
    const gp_Pnt nokta = kovexbase::pnt(uye.nokta);
    for (std::size_t i = 0; i < katilar.size(); ++i) {
      if (kutular[i].IsOut(nokta)) continue;
      const BRepClass3d_SolidClassifier sinif(katilar[i], nokta, UYE_TOLERANSI);
      if (sinif.State() != TopAbs_IN && sinif.State() != TopAbs_ON) continue;
      if (iskelet[i].empty()) iskelet[i] = uye.oz.to_text();
      break;
    }
  }
  return iskelet;
}

/// The other hand of a part placed in both is a part of its own, as the bridge and the job hold it: the hand met first
/// keeps the part's number and name, the other's end in "-AYNA" and " (ayna)". Bodies of one number and name that are
/// other parts than each other's hands stay as they are; `katilar` holds each body's solid, none for a frame's.
void diger_eller(std::vector<ParcaGovdesi>& govdeler, const kovexbase::Sekiller& katilar) {
  kovexbridge::Imzalar imzalar;
  std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> adlar;
  for (std::size_t i = 0; i < govdeler.size(); ++i) {
    if (!katilar[i].IsNull()) adlar[{govdeler[i].ad, govdeler[i].ic}].push_back(i);
  }
  for (const auto& [ad, esler] : adlar) {
    if (esler.size() < 2) continue;
    std::vector<kovexbridge::GovdeImzasi> turler;
    std::vector<std::size_t> turu;
    for (const std::size_t i : esler) {
      const kovexbridge::GovdeImzasi imza = imzalar(katilar[i]);
      const auto bulunan =
          std::ranges::find_if(turler, [&](const auto& tur) { return kovexbridge::ayni_parca(tur, imza); });
      turu.push_back(static_cast<std::size_t>(bulunan - turler.begin()));
      if (bulunan == turler.end()) turler.push_back(imza);
    }
    std::vector<bool> ayna(turler.size(), false);
    for (std::size_t k = 1; k < turler.size(); ++k) {
      for (std::size_t j = 0; j < k && !ayna[k]; ++j)
        ayna[k] = !ayna[j] && kovexbridge::ayna_goruntusu(turler[j], turler[k]);
    }
    if (turler.size() < 2 || std::ranges::count(ayna, false) != 1) continue;
    for (std::size_t n = 0; n < esler.size(); ++n) {
      if (!ayna[turu[n]]) continue;
      govdeler[esler[n]].ad += kovexbridge::AYNA_NO_EKI;
      govdeler[esler[n]].ic += kovexbridge::AYNA_AD_EKI;
    }
  }
}

/// Every body of a model that has named bodies, weighed with the density that the title block uses; none for a lone
/// part. A solid that no record names is the part itself, under the model's number and name; where such solids differ
/// in weight, each kind is numbered as the bridge numbers it. The solids of one frame are one body.
std::vector<ParcaSatiri> parca_listesi(const KurulanModel& kurulan) {
  kovexbase::KonumHavuzu havuz;
  const double yogunluk = model_yogunlugu(kurulan.model);
  const kovexbase::Sekiller katilar = kovexbase::katilar(kurulan.cikti.govde);
  const kovexcore::GovdeEslemesi esleme = kovexcore::govde_esle(katilar, kurulan.cikti.govdeler, havuz, yogunluk);
  if (esleme.govdeler.empty()) return {};
  const std::string no = json::if_truthy(kurulan.model, "no").text_or("");
  const std::vector<std::string> iskelet = iskeletleri(katilar, kurulan.cikti.iskelet_uyeler);

  std::vector<ParcaGovdesi> govdeler;
  kovexbase::Sekiller govde_katilari;  // each body's solid, none for a frame's
  std::vector<std::size_t> adsizlar;
  std::map<std::string, std::size_t> iskelet_govdeleri;  // each frame's body
  for (std::size_t i = 0; i < katilar.size(); ++i) {
    const bool adsiz = esleme.numaralar[i] == kovexcore::ADSIZ_GOVDE;
    ParcaGovdesi parca;
    if (adsiz) {
      const kovexbase::KutleCifti kutle = kovexbase::kati_kutle(katilar[i], havuz);
      parca = {.ad = no, .ic = kurulan.ad, .kg = num::round(kutle.hacim * yogunluk, 3), .merkez = kutle.merkez};
    } else {
      const kovexcore::GovdeBilgisi& govde = esleme.govdeler[static_cast<std::size_t>(esleme.numaralar[i])];
      // An imported part is numbered by its file, as every road numbers it, not by the name of the feature.
      parca = {.ad = govde.no.empty() ? govde.ad : govde.no, .ic = govde.ic, .kg = govde.kg, .merkez = govde.merkez};
    }
    if (!iskelet[i].empty()) {
      const auto [yer, yeni] =
          iskelet_govdeleri.try_emplace(iskelet[i] + '\n' + parca.ad + '\n' + parca.ic, govdeler.size());
      if (!yeni) {
        govdeler[yer->second].kg += parca.kg;
        continue;
      }
    }
    if (adsiz) adsizlar.push_back(govdeler.size());
    govdeler.push_back(std::move(parca));
    govde_katilari.push_back(iskelet[i].empty() ? katilar[i] : TopoDS_Shape());
  }
  diger_eller(govdeler, govde_katilari);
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
