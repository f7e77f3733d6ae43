// morvel analiz: a parts list to a priced, nested and drawn job.
#include <CLI/CLI.hpp>
#include <iostream>

#include "base/number.h"
#include "base/os/files.h"
#include "base/text.h"
#include "ciktilar.h"
#include "host/api/api.h"
#include "ilerleme_satiri.h"
#include "komutlar.h"
#include "okuyucu/drawpack/drawpack.h"
#include "ozet.h"
#include "services/ceviri/ceviri.h"
#include "services/depo/depo.h"

namespace morvel::program {
namespace {

struct Istek {
  std::string dosya;
  std::string klasor = "out";
  int adet = 1;
  std::optional<std::string> profil;
  std::optional<std::string> onceki;
  std::optional<std::string> dil;
  bool kesildi = false;
};

profil::ProfilPtr profili_yukle(const std::string& ad) {
  if (!text::lower(ad).ends_with(".json")) return profil::profil_bul(ad);
  try {
    return std::make_shared<const profil::Profil>(json::read_user_file(os::to_path(ad)));
  } catch (const InvalidValue& hata) {
    throw InvalidValue("Profil okunamadı ({}): {}", ad, hata.what());
  }
}

/// The profiles that can read a workbook, each with the headers that it looks for: "'dorvika' (Stf, ObjektId, …)". A
/// profile that looks for none reads no workbook, and would only send the user on to another refusal.
std::string okuyabilen_profiller() {
  std::vector<std::string> adlar;
  for (const profil::ProfilPtr& profil : profil::profilleri_yukle()) {
    std::vector<std::string> basliklar = profil->excel.tanima;
    if (basliklar.empty()) basliklar = profil->excel.kolonlar.values();
    std::erase(basliklar, "");
    if (!basliklar.empty()) adlar.push_back(fmt::format("'{}' ({})", profil->ad, text::join(basliklar, ", ")));
  }
  return text::join(adlar, "; ");
}

/// A drawing with a parts table that was not taken for a package's main drawing says what it lacks: often a column of
/// the package's table, such as the weight.
std::string paket_eksigi(const Istek& istek, const std::string& dil) {
  const fs::path dosya = os::to_path(istek.dosya);
  if (os::lower_extension(dosya) != ".pdf") return "";
  const std::vector<std::string_view> eksikler = drawpack::eksik_basliklar(dosya);
  if (eksikler.empty()) return "";
  return " " + ceviri::cumle("Çizim paketinin ana çizimi sayılmadı: ilk sayfasında {} yok.", dil,
                             std::vector<std::string>{text::join(eksikler, ", ")});
}

/// The outputs, and why the analysis could not be recorded. It is recorded only once its documents are in place, so
/// that a run that ends without them, killed or on a full disk, leaves no record of a job that the shop does not have.
std::pair<Ciktilar, std::string> analiz_et_ve_yaz(api::Api& is, const Istek& istek) {
  const IlerlemeSatiri ilerleme(istek.dil.value_or(depo::kayitli_dil()));
  const api::AnalizSonucu sonuc = is.analiz(os::to_path(istek.dosya));
  // A refusal before the analysis speaks the language that the run was asked for, as its summary would.
  const std::string dil = istek.dil.value_or(is.dil);
  if (!sonuc.ok) {
    if (sonuc.taninmadi) {
      throw Error(ceviri::cumle("{}: format tanınmadı: hiçbir profil bu listenin başlıklarını tanımıyor; bu başlıkları "
                                "taşıyan bir liste için profilin adını, başka bir liste için onu okuyan bir .json "
                                "profil dosyasını --profil ile verin. Profillerin aradığı başlıklar: {}",
                                dil, std::vector<std::string>{istek.dosya, okuyabilen_profiller()}) +
                  paket_eksigi(istek, dil));
    }
    throw Error(ceviri::cevir(sonuc.hata, dil));
  }
  Ciktilar ciktilar = ciktilari_yaz(is, os::to_path(istek.klasor));
  return {std::move(ciktilar), is.kaydet()};
}

int calistir(const Istek& istek, const Ortam& ortam) {
  // The job is kept to the end of the program, whose memory the system takes back at once: a long list's items and
  // sheets, freed one by one, took longer than writing its last document.
  static api::Api& is = *new api::Api;
  is.adet = istek.adet;
  is.secilen_dil = istek.dil;
  if (istek.profil) is.secilen_profil = profili_yukle(*istek.profil);
  if (istek.onceki) is.onceki = os::to_path(*istek.onceki);

  const auto [ciktilar, kayit_hatasi] = analiz_et_ve_yaz(is, istek);
  std::cout << ozet_metni(is, ciktilar, ortam) << std::flush;
  std::cerr << dikkat_metni(is, ciktilar);
  // The documents stand, but a job missing from the archive would be missed in every later look at it.
  if (!kayit_hatasi.empty()) {
    std::cerr << "morvel: " << kayit_hatasi << '\n';
    return BASARISIZ;
  }
  if (istek.kesildi) {
    const artik::KesimKaydi kesim = is.kesildi();
    const std::string sayilar[] = {std::to_string(kesim.dusulen_levha), std::to_string(kesim.kullanilan_artik),
                                   std::to_string(kesim.eklenen_artik)};
    std::cout << fmt::format(
        "{:<9}{}\n", ceviri::cevir("Stok", is.dil),
        ceviri::cumle("{} levha stoktan düşüldü, {} artık kullanıldı, {} artık stoğa kaydedildi", is.dil, sayilar));
    if (kesim.dusulen_cubuk > 0 || kesim.eklenen_cubuk > 0) {
      const std::string cubuklar[] = {std::to_string(kesim.dusulen_cubuk), std::to_string(kesim.eklenen_cubuk)};
      std::cout << fmt::format(
          "{:<9}{}\n", "",
          ceviri::cumle("{} çubuk stoktan düşüldü, {} çubuk artığı stoğa kaydedildi", is.dil, cubuklar));
    }
  }
  if (parca_kaybi_var(is.bom) || ayarlar_eksik(is)) return BASARISIZ;
  return cutverify::ozet(ciktilar.kesim_kontrolu).hata > 0 ? KESIM_HATALI : BASARILI;
}

}  // namespace

Calistirici analiz_komutu(CLI::App& komut, std::string_view dil) {
  const auto istek = std::make_shared<Istek>();
  const auto aciklama = [dil](std::string_view metin) { return ceviri::cevir(metin, dil); };
  // The file's place in the help's usage line, which names it.
  komut
      .add_option(ceviri::cevir("dosya", dil, "komut satırı"), istek->dosya,
                  aciklama("Parça listesi; çizimler aynı klasörde aranır"))
      ->required();
  komut.add_option("-o,--cikti", istek->klasor, aciklama("Çıktı klasörü"))->capture_default_str();
  komut.add_option("--adet", istek->adet, aciklama("Üretilecek ürün adedi"))
      ->check(CLI::Validator(
          [](const std::string& deger) -> std::string {
            const std::optional<int> adet = num::parse_int(deger);
            if (adet && *adet >= 1) return "";
            return fmt::format("'{}' bir ürün adedi değil: 1 ile {} arasında bir tam sayı verin", deger,
                               std::numeric_limits<int>::max());
          },
          ""));
  komut.add_option("--profil", istek->profil, aciklama("Müşteri profilinin adı ya da .json dosyası"));
  komut.add_option("--onceki", istek->onceki, aciklama("Karşılaştırılacak eski revizyon"));
  komut.add_option("--dil", istek->dil, aciklama("Özetin, raporun ve teklifin dili"))
      ->check(CLI::IsMember({"tr", "en"}));
  komut.add_flag("--kesildi", istek->kesildi,
                 aciklama("İş kesildi: kullandığı stok levhaları, çubuklar ve artıklar stoktan düşülür, bıraktığı "
                          "artıklar stoğa eklenir"));
  return [istek](const Ortam& ortam) {
    try {
      return calistir(*istek, ortam);
    } catch (const std::exception& hata) {
      if (!istek->dil) throw;
      throw Error(ceviri::cevir(hata.what(), *istek->dil));
    }
  };
}

}  // namespace morvel::program
