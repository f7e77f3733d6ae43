// The production run, and the check that draws without writing.
#include "cutting/cutsheet/cutsheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <future>
#include <unordered_set>

#include "base/append.h"
#include "base/error.h"
#include "base/number.h"
#include "base/os/files.h"
#include "base/os/system.h"
#include "base/os/thread.h"
#include "base/text.h"
#include "cutting/cutaudit/cutaudit.h"
#include "cutting/cutdoc/dosyalar.h"
#include "cutting/cutsheet/acinim.h"
#include "cutting/cutsheet/dwg.h"
#include "cutting/cutsheet/grup.h"
#include "cutting/cutsheet/hat.h"
#include "cutting/cutsheet/katalog.h"
#include "cutting/cutverify/cutverify.h"
#include "cutting/nesting/kalite.h"
#include "services/ilerleme/ilerleme.h"

namespace morvel::cutsheet {
namespace {

using analiz::SacParca;
using cutverify::KontrolSatiri;
using cutverify::Satirlar;
using dxffile::Document;

/// What the steps of one run share.
struct KesimIsi {
  std::span<const GrupSonucu> sonuclar;
  const Parcalar& parcalar;
  const NestingAyari& ayar;
  const fs::path& klasor;
  std::string_view kok_ad;
};

/// A part that is listed several times keeps its first source, which is the one that nesting used.
Parcalar parcalari_topla(std::span<const SacParca> sac_parcalar, const KaynakBulucu& kaynaklar) {
  Parcalar parcalar;
  for (const SacParca& sac : sac_parcalar) {
    const ParcaBilgisi* onceki = parcalar.find(sac.parca->objekt_id);
    parcalar.set(sac.parca->objekt_id, parca_bilgisi(sac, onceki ? onceki->kaynak : kaynaklar.bul(sac)));
  }
  return parcalar;
}

std::string grup_basligi(const GrupSonucu& grup, std::string_view kok_ad) {
  return fmt::format("KESIM LISTESI  {}  -  {} levha, fire %{:.0f}  -  {}", grup.grup_etiketi(), grup.levhalar.size(),
                     grup.fire() * 100, kok_ad);
}

/// A row about a part's own files carries the part's grade, not that of the group it was merged into.
bool grubun_mu(const KontrolSatiri& satir, const GrupSonucu& grup, const NestingAyari& ayar) {
  return satir.kalinlik == grup.kalinlik &&
         (satir.kalite == grup.kalite || nesting::grup_kalitesi(satir.kalite, ayar) == grup.kalite);
}

Satirlar grubun_satirlari(const Satirlar& satirlar, const GrupSonucu& grup, const NestingAyari& ayar) {
  Satirlar secilenler;
  std::ranges::copy_if(satirlar, std::back_inserter(secilenler),
                       [&](const KontrolSatiri& satir) { return grubun_mu(satir, grup, ayar); });
  return secilenler;
}

/// A cutting file as drawn, and the bands in it, which get the verdict of the checks once every check has run.
struct CizilenDosya {
  std::string ad;
  Document doc = cutdoc::yeni_doc();
  std::vector<std::pair<const GrupSonucu*, GrupCizimi>> bantlar;
  /// Once saved, its file holds what it drew, and `doc` is empty: the files are saved, audited and then drawn into
  /// again, and all of them together are the largest thing that the job holds.
  std::optional<cutdoc::KaydedilenDosya> kaydedilen;

  fs::path kaydet(const fs::path& klasor) {
    kaydedilen = cutdoc::kaydet_ve_birak(doc, klasor, ad);
    return kaydedilen->cizim.file;
  }
  /// What is drawn from now on.
  Document& cizim() { return kaydedilen ? kaydedilen->cizim.document : doc; }
};

/// Adds a band drawn by itself to the end of a drawing, with the linetypes that it brought in. A group's band draws
/// no block, whose name would be numbered within its own drawing.
void bandi_ekle(Document& doc, Document bant) {
  if (!bant.blocks.empty()) throw Error("Kesim listesinin bandı blok çizmiş");
  for (dxffile::Linetype& tur : bant.linetypes) {
    const auto ayni = [&](const dxffile::Linetype& var) { return text::upper(var.name) == text::upper(tur.name); };
    if (std::ranges::none_of(doc.linetypes, ayni)) doc.linetypes.push_back(std::move(tur));
  }
  std::ranges::move(bant.entities, std::back_inserter(doc.entities));
}

/// Draws the bands of the file of all groups from the base lines `tabanlar`, one below the other. Each is drawn side by
/// side into a drawing of its own, and they are added in order: the drawing is the one that they make one after
/// another.
void birlesik_ciz(const KesimIsi& is, std::vector<CizilenDosya>& dosyalar, std::span<const double> tabanlar) {
  CizilenDosya& birlesik = dosyalar.back();
  const auto grubu = [&](std::size_t k) { return dosyalar[k].bantlar.front().first; };
  std::vector<Document> bantlar(tabanlar.size(), cutdoc::yeni_doc());
  std::vector<GrupCizimi> cizimler(tabanlar.size());
  os::for_each_parallel(tabanlar.size(), os::worker_count(), [&](std::size_t k) {
    cizimler[k] = grubu_ciz(bantlar[k], *grubu(k), is.parcalar, tabanlar[k], grup_basligi(*grubu(k), is.kok_ad));
  });
  // Grown one band at a time, the file of all groups would hold up to twice its entities' room, and both its old
  // and new room while it grows: it holds all the job's sheets.
  std::size_t cizilen = birlesik.doc.entities.size();
  for (const Document& bant : bantlar) cizilen += bant.entities.size();
  birlesik.doc.entities.reserve(cizilen);
  for (std::size_t k = 0; k < tabanlar.size(); ++k) {
    bandi_ekle(birlesik.doc, std::move(bantlar[k]));
    birlesik.bantlar.emplace_back(grubu(k), std::move(cizimler[k]));
  }
}

/// Draws the file of each group that has one, checking its sheets into `levha_satirlari`, side by side; the file of
/// all groups, which needs their heights, is the last of the files and is drawn after them.
std::vector<CizilenDosya> gruplari_ciz(const KesimIsi& is, Satirlar& levha_satirlari) {
  const auto adlar = cutdoc::kesim_dosyalari(is.sonuclar, is.kok_ad);
  std::vector<std::size_t> dosyali;
  for (std::size_t sira = 0; sira < is.sonuclar.size(); ++sira) {
    if (adlar[sira]) dosyali.push_back(sira);
  }
  std::vector<CizilenDosya> dosyalar(dosyali.size() + 1);
  std::atomic<std::int64_t> biten = 0;
  os::for_each_parallel(dosyali.size(), os::worker_count(), [&](std::size_t k) {
    const GrupSonucu& grup = is.sonuclar[dosyali[k]];
    CizilenDosya& dosya = dosyalar[k];
    dosya.ad = *adlar[dosyali[k]];
    dosya.bantlar.emplace_back(&grup,
                               grubu_ciz(dosya.doc, grup, is.parcalar, 0, grup_basligi(grup, is.kok_ad), &is.ayar));
    ilerleme::bildir("Kesim DXF çizimi", ++biten, std::ssize(dosyali));
  });
  dosyalar.back().ad = cutdoc::birlesik_dosyasi(is.kok_ad);
  for (std::size_t k = 0; k + 1 < dosyalar.size(); ++k)
    append(levha_satirlari, dosyalar[k].bantlar.front().second.levha_satirlari);
  return dosyalar;
}

/// Draws the file of all groups, one below the other, into the last of `dosyalar`.
void birlesigi_ciz(const KesimIsi& is, std::vector<CizilenDosya>& dosyalar) {
  std::vector<double> tabanlar;
  double taban = 0;
  for (std::size_t k = 0; k + 1 < dosyalar.size(); ++k) {
    taban -= dosyalar[k].bantlar.front().second.yukseklik() + BANT_ARASI_MM;
    tabanlar.push_back(taban);
  }
  birlesik_ciz(is, dosyalar, tabanlar);
}

/// The outline check of each of `dosyalar` as drawn, before it is saved, with the rows on parts that `satirlar` names
/// no fault of yet added to it. What fails is taken off the cutting layers of its file.
void hatlari_ekle(std::span<CizilenDosya> dosyalar, Satirlar& satirlar) {
  std::vector<dxffile::Document*> belgeler;
  for (CizilenDosya& dosya : dosyalar) belgeler.push_back(&dosya.doc);
  for (Satirlar& dosyanin : hatlari_denetle(belgeler)) yeni_parcalarinkini_ekle(satirlar, std::move(dosyanin));
}

KontrolSatiri kontrol_satiri(const cutaudit::DenetimSatiri& satir) {
  return etiketli_satir(satir.seviye, satir.grup, satir.levha, satir.objekt_id, "DXF " + satir.kontrol, satir.aciklama);
}

/// Audits the folder once the file of all groups is saved, even an empty one. An audit that cannot run, or a file of
/// all groups that could not be saved, is a finding.
Satirlar denetle(const KesimIsi& is, const std::exception_ptr& kaydedilmedi) try {
  if (kaydedilmedi) std::rethrow_exception(kaydedilmedi);
  Satirlar satirlar;
  for (const auto& satir :
       cutaudit::klasor_denetle(is.sonuclar, is.klasor, is.kok_ad, is.ayar.kenar_payi_mm, is.ayar.bosluk())) {
    satirlar.push_back(kontrol_satiri(satir));
  }
  return satirlar;
} catch (const std::exception& hata) {
  return {{.kontrol = "DXF DENETİM", .aciklama = fmt::format("bağımsız denetim çalışmadı: {}", hata.what())}};
}

/// Draws under each band the findings on its group, and under the first band of the file of all groups those on none,
/// so that this file holds every finding of the job once. The files are saved again.
void kontrolleri_ciz(const KesimIsi& is, std::vector<CizilenDosya>& dosyalar, const Satirlar& bulgular) {
  Satirlar grupsuz = bulgular;
  std::erase_if(grupsuz, [&](const KontrolSatiri& satir) {
    return std::ranges::any_of(is.sonuclar, [&](const GrupSonucu& grup) { return grubun_mu(satir, grup, is.ayar); });
  });
  os::for_each_parallel(dosyalar.size(), os::worker_count(), [&](std::size_t sira) {
    CizilenDosya& dosya = dosyalar[sira];
    if (dosya.bantlar.empty()) return;
    const bool birlesik = sira + 1 == dosyalar.size();
    Document& doc = dosya.cizim();
    for (const auto& [grup, bant] : dosya.bantlar) {
      Satirlar satirlar = grubun_satirlari(bulgular, *grup, is.ayar);
      if (birlesik && &bant == &dosya.bantlar.front().second) append(satirlar, grupsuz);
      kontrolu_ciz(doc, bant, std::move(satirlar));
    }
    if (birlesik) is_kararini_ciz(doc, dosya.bantlar.front().second, bulgular);
    if (dosya.kaydedilen) {
      cutdoc::yeniden_kaydet(*dosya.kaydedilen);
    } else {
      cutdoc::kaydet(dosya.doc, is.klasor, dosya.ad);
    }
    // Nothing reads it after its last save, so it is let go side by side with the others.
    dosya.doc = {};
    dosya.kaydedilen.reset();
  });
}

/// Writes the files, audits them, and draws into them the one list of findings that the result holds too: those on
/// the parts (already in `cikti`), on the sheets as drawn, in the saved files, and on the stock. The file of all groups
/// holds the sheets of all the others, so the groups' files are drawn, checked and saved before it is drawn, and each
/// file's drawing is let go once it is saved: the file holds it until the findings are drawn into it. The flat
/// patterns are drawn meanwhile, and their outline check is waited for after those of the files.
void dosyalari_yaz(const KesimIsi& is, KesimCiktisi& cikti, std::span<const StokLevhaKaydi> stok,
                   const std::function<Satirlar()>& acinimlar) {
  std::vector<CizilenDosya> dosyalar = gruplari_ciz(is, cikti.kontrol);
  const std::span<CizilenDosya> gruplar = std::span(dosyalar).first(dosyalar.size() - 1);
  CizilenDosya& birlesik = dosyalar.back();
  Satirlar hatlar;
  hatlari_ekle(gruplar, hatlar);
  // What the threads drew with is given back before the files are saved, and again once they are let go.
  os::release_free_memory();
  cikti.dosyalar = os::map_parallel(gruplar.size(), os::worker_count(),
                                    [&](std::size_t sira) { return gruplar[sira].kaydet(is.klasor); });
  os::release_free_memory();

  birlesigi_ciz(is, dosyalar);
  hatlari_ekle(std::span(&birlesik, 1), hatlar);
  yeni_parcalarinkini_ekle(hatlar, acinimlar());
  append(cikti.kontrol, std::move(hatlar));
  // The file of all groups is saved even where there is no other; its failure is the audit's.
  std::optional<fs::path> yol;
  std::exception_ptr kaydedilmedi;
  try {
    yol = birlesik.kaydet(is.klasor);
  } catch (const std::exception&) {
    kaydedilmedi = std::current_exception();
  }
  os::release_free_memory();

  append(cikti.kontrol, denetle(is, kaydedilmedi));
  // What the audit read is given back before the files are read once more to be drawn into.
  os::release_free_memory();
  if (!cikti.dosyalar.empty()) cikti.birlesik = yol ? *yol : birlesik.kaydet(is.klasor);
  append(cikti.kontrol, cutverify::stok_dogrula(stok, is.sonuclar));
  cutverify::birlestir(cikti.kontrol);
  cutverify::sirala(cikti.kontrol);
  kontrolleri_ciz(is, dosyalar, cikti.kontrol);
}

std::string kontrol_notu(cutverify::Ozet ozet) {
  return fmt::format("KONTROL: {} hata, {} uyarı{}", ozet.hata, ozet.uyari,
                     ozet.hata > 0 ? " — KESİME GÖNDERMEYİN" : " — çakışma/boşluk/sınır/adet/yazı hatası yok");
}

/// Parts without a contour DXF that lie on a sheet, where they are drawn as rectangles. One that was not placed is
/// drawn nowhere; the part check says so.
std::ptrdiff_t dikdortgen_cizilenler(const Parcalar& parcalar, std::span<const GrupSonucu> sonuclar) {
  std::unordered_set<std::string_view> yerlesenler;
  for (const GrupSonucu& grup : sonuclar) {
    for (const Levha& levha : grup.levhalar) {
      for (const Yerlesim& yer : levha.parcalar) yerlesenler.insert(yer.objekt_id);
    }
  }
  return std::ranges::count_if(
      parcalar, [&](const auto& kayit) { return !kayit.second.kaynak && yerlesenler.contains(kayit.first); });
}

void dwg_ekle(KesimCiktisi& cikti) {
  std::vector<fs::path> cizimler = cikti.dosyalar;
  if (cikti.birlesik) cizimler.push_back(*cikti.birlesik);
  append(cizimler, cikti.acinim);
  Yazilanlar dwg = dwg_donustur(cizimler);
  cikti.dwg = std::move(dwg.dosyalar);
  cikti.notlar.push_back(std::move(dwg.not_));
}

}  // namespace

KesimCiktisi cutsheet_uret(std::span<const GrupSonucu> sonuclar, std::span<const SacParca> sac_parcalar,
                           const profil::Profil& profil, const std::optional<fs::path>& cizim_klasoru,
                           const fs::path& hedef_klasor, std::string_view kok_ad, const KesimSecenekleri& secenekler) {
  const NestingAyari& ayar = secenekler.ayar;
  os::make_dirs(hedef_klasor);
  const KaynakBulucu kaynaklar(profil, cizim_klasoru);
  const Parcalar parcalar = parcalari_topla(sac_parcalar, kaynaklar);
  const KesimIsi is{sonuclar, parcalar, ayar, hedef_klasor, kok_ad};

  // The catalogue and the flat patterns share nothing with the sheets but the parts, so they are drawn meanwhile.
  auto katalog = os::in_parallel(
      [&] { return katalog_dxf_uret(sac_parcalar, kaynaklar, hedef_klasor, kok_ad, ayar, secenekler.bukum_k); });
  auto acinimlar = os::in_parallel([&] {
    return ayar.acinim ? acinim_dxf_uret(sac_parcalar, kaynaklar, hedef_klasor / "Acinim", ayar.acinim_klasorle)
                       : Yazilanlar{};
  });
  KesimCiktisi cikti{.kontrol = secenekler.is_bulgulari};
  append(cikti.kontrol, cutverify::parca_dogrula(sac_parcalar, sonuclar, ayar, secenekler.agirlik_esigi));
  Yazilanlar acinim;
  dosyalari_yaz(is, cikti, secenekler.stok, [&] {
    acinim = acinimlar.get();
    return std::move(acinim.kontrol);
  });
  cikti.notlar.push_back(kontrol_notu(cutverify::ozet(cikti.kontrol)));

  append(cikti.dosyalar, katalog.get());
  cikti.acinim = std::move(acinim.dosyalar);
  if (!acinim.not_.empty()) cikti.notlar.push_back(std::move(acinim.not_));
  if (secenekler.dwg && !cikti.dosyalar.empty()) dwg_ekle(cikti);
  if (const auto kaynaksiz = dikdortgen_cizilenler(parcalar, sonuclar)) {
    cikti.notlar.push_back(
        fmt::format("{} parçanın DXF'i yok; açıklama ebadıyla dikdörtgen olarak çizildi", kaynaksiz));
  }
  return cikti;
}

Satirlar kesim_kontrol(std::span<const GrupSonucu> sonuclar, std::span<const SacParca> sac_parcalar,
                       const NestingAyari& ayar, double agirlik_esigi) {
  Parcalar parcalar;
  for (const SacParca& sac : sac_parcalar) parcalar.try_emplace(sac.parca->objekt_id, parca_bilgisi(sac, sac.dxf_yolu));

  Satirlar satirlar = cutverify::parca_dogrula(sac_parcalar, sonuclar, ayar, agirlik_esigi);
  for (const GrupSonucu& grup : sonuclar) {
    for (int no = 1; no <= std::ssize(grup.levhalar); ++no) {
      Document karalama;
      append(satirlar, levhayi_doldur(karalama, grup, no, parcalar, {0, 0}, &ayar));
    }
  }
  cutverify::birlestir(satirlar);
  cutverify::sirala(satirlar, cutverify::KalinlikSirasi::kSayi);
  return satirlar;
}

}  // namespace morvel::cutsheet
