// The roads a STEP file takes into parts: straight, with the material of each part from the side file that the CAD
// bridge writes beside it and from the file's own faces, or through the bridge where its structure cannot be trusted.
//
// The structure alone names parts but holds no material, so without the two a STEP job has nothing to nest. The side
// file wins where both know a part; the faces are always read, since the bridge records nothing of the sheets and tubes
// that they show. A file whose structure cannot be trusted goes through the bridge first, in a cache folder.
#include "okuyucu/stepparca/stepparca.h"

#include <fmt/core.h>

#include <algorithm>

#include "base/error.h"
#include "base/log.h"
#include "base/os/files.h"
#include "base/text.h"
#include "intake/step/step.h"
#include "intake/step/varliklar.h"
#include "okuyucu/stepparca/hasar.h"
#include "okuyucu/stepparca/kopru.h"
#include "okuyucu/stepparca/parca.h"
#include "okuyucu/stepparca/tanik.h"
#include "okuyucu/stepparca/yan_bilgi.h"

namespace morvel::stepparca {
namespace {

constexpr Logger kLog("stepparca");

/// Ties each part to the solids of its product, which the file's structure gives, and names the products by their
/// parts for the user. Parts of one number or name are one part: the first product whose shape holds a solid gives it.
void urunlere_bagla(Tanimlar& dosya, std::span<const Kalem> kalemler,
                    std::span<const std::optional<step::VarlikNo>> tanimlar) {
  OrderedMap<std::string, std::string>& yapidaki = dosya.yapidaki.emplace();
  for (std::size_t i = 0; i < kalemler.size() && i < tanimlar.size(); ++i) {
    // The one part of a file that holds no product is what its solids make.
    const bool tek = kalemler[i].seviye > 0 && !tanimlar[i];
    if (!tanimlar[i] && !tek) continue;
    const std::string anahtar = tanimlar[i] ? sheetgeom::urun_anahtari(*tanimlar[i]) : "";
    dosya.yuzler.etiketler.try_emplace(anahtar, kalemler[i].ad);
    const auto [yer, yeni] = yapidaki.try_emplace(parca_adi(kalemler[i]), anahtar);
    const auto* onceki = dosya.yuzler.katilar.find(yer->second);
    if (!yeni && !(onceki && *onceki) && dosya.yuzler.katilar.find(anahtar)) yer->second = anahtar;
  }
}

OkumaSonucu dogrudan_oku(const fs::path& step, const fs::path& asil, const Baglam& baglam,
                         std::vector<std::string> notlar, bool geometri,
                         std::optional<std::string> kopru_hatasi = std::nullopt) {
  Tanimlar dosya{.yan = yan_bilgi_oku(step, notlar),
                 .step = step,
                 .kopru_hatasi = std::move(kopru_hatasi),
                 .hammadde_ayari = baglam.hammadde_ayari,
                 .bukum_k = baglam.bukum_k,
                 .profil = baglam.profil};
  step::StepYapisi yapi = step::step_yapisi(step);
  OkumaSonucu& sonuc = yapi.okuma;
  std::ranges::move(sonuc.notlar, std::back_inserter(notlar));

  if (dosya.yan) numarala(sonuc.kalemler, *dosya.yan);
  std::vector<Uyari> uyarilar;
  if (geometri) {
    try {
      for (step::KatisizParca& parca : step::katisiz_parcalar(*step::varliklar_oku(step)))
        dosya.katisiz.try_emplace(sheetgeom::urun_anahtari(parca.tanim), std::move(parca.neden));
      dosya.yuzler = urun_geometrileri(step, dosya.bukum_k);
      urunlere_bagla(dosya, sonuc.kalemler, yapi.tanimlar);
    } catch (const Error& hata) {
      // A fault outside the error family is the engine's own, not the file's, and fails the job.
      uyarilar.push_back(bozuk_dosya_uyarisi(asil, sonuc.kalemler, hata.what()));
      geometri = false;
    }
  }
  std::vector<Kalem> kalemler =
      ParcaOkuyucu(dosya, asil, notlar, uyarilar).malzemeli(std::move(sonuc.kalemler), geometri);
  if (dosya.yan && !kalemler.empty() && kalemler.front().seviye == 0) {
    Kalem& kok = kalemler.front();
    // The model's own number is whole: no revision is read out of it.
    if (const std::string no = dosya.yan->kok_no.empty() ? dosya.yan->kok : dosya.yan->kok_no; !no.empty()) {
      kok.objekt_id = no;
      kok.rev = "";
    }
    if (!dosya.yan->ad.empty()) kok.ad = dosya.yan->ad;
  }
  if (step != asil) kLog.info("{} köprüden geçirildi: {}", os::to_text(asil), os::to_text(step));
  return {.kalemler = std::move(kalemler), .notlar = std::move(notlar), .uyarilar = std::move(uyarilar)};
}

/// A file that is empty, of another kind, cut short or without a record would read as a list of nothing, or as one
/// bought part named after the file, and be priced as such.
void butun_mu(const fs::path& step) {
  const std::string metin = os::read_file(step);
  const std::string ad = os::to_text(step.filename());
  const std::string_view govde = text::trim_view(metin);
  if (govde.empty()) throw InvalidValue("STEP dosyası okunamadı ({}): dosya boş", ad);
  if (!govde.starts_with("ISO-10303-21") && !govde.starts_with("\xEF\xBB\xBFISO-10303-21"))
    throw InvalidValue("STEP dosyası okunamadı ({}): STEP biçiminde değil", ad);
  // The end is the statement that the grammar reads, not the text of it inside a comment or a string.
  const auto tablo = step::varliklar_oku(step);
  if (!tablo->sonu_var())
    throw InvalidValue("STEP dosyası okunamadı ({}): dosyanın sonu yok, yarıda kesilmiş olabilir", ad);
  // A file whose every record is damaged holds records all the same.
  if (tablo->size() == 0 && !tablo->hasarlar().empty()) {
    throw InvalidValue("STEP dosyası bozuk ({}): {} kaydın hiçbiri okunamadı, ilki bayt {}", ad,
                       tablo->hasarlar().size(), tablo->hasarlar().front().konum);
  }
  // A header with no record after it holds nothing to make, buy or weigh, as the bridge says of it too.
  if (tablo->size() == 0) throw InvalidValue("STEP dosyası okunamadı ({}): dosyada hiç kayıt yok, geometri yok", ad);
}

}  // namespace

bool yuzleriyle_okunur(const fs::path& step) { return !os::exists(yan_dosya(step)) && koprunun_nedeni(step).empty(); }

OkumaSonucu parcalari_oku(const fs::path& step, const Baglam& baglam) {
  butun_mu(step);
  if (os::exists(yan_dosya(step))) return dogrudan_oku(step, step, baglam, {}, true);

  const std::string neden = koprunun_nedeni(step);
  if (neden.empty()) return dogrudan_oku(step, step, baglam, {}, true);

  KopruHatasi hata;
  if (const auto hazir = kopruden_gecir(step, baglam.bukum_k, hata)) {
    OkumaSonucu okuma = dogrudan_oku(*hazir, step, baglam, {}, true);
    if (auto uyari =
            asil_dosyanin_hasari(step, baglam.bukum_k, /*yuzleri_okundu=*/false,
                                 "CAD köprüsü dosyayı geometri çekirdeğiyle okudu, parçaları hasarın bıraktığı gibi "
                                 "olabilir"))
      okuma.uyarilar.push_back(std::move(*uyari));
    return okuma;
  }
  const bool mm = step::uzunluklar_mm(step);
  const std::string metin =
      fmt::format("STEP dosyası ({}) CAD köprüsünden geçirilemedi, yapısı olduğu gibi okundu{}: {}", neden,
                  mm ? "" : " ve geometrisi alınmadı", hata.metin);
  // A product whose shape holds several solids is read as its first alone, and the others, which only the bridge
  // tells apart, would go uncut and unweighed.
  const bool cok_katili = neden.ends_with(step::COK_KATILI_URUN);
  const std::string kayip = !mm ? "yapısı olduğu gibi okundu ve geometrisi alınmadı"
                            : cok_katili
                                ? "bir ürünün katılarından yalnız biri okundu, öbürleri kesime ve ağırlığa alınmadı"
                                : "yapısı olduğu gibi okundu";
  // Where no damage was found, the file's records hold together: it is unread, not damaged.
  const Uyari okunamadi{.tur = std::string(BOZUK_DOSYA),
                        .objekt_id = "",
                        .ad = os::to_text(step.filename()),
                        .aciklama = fmt::format("{} ({}): CAD köprüsünden geçirilemedi ({}), {}: {}", OKUNAMAYAN_STEP,
                                                os::to_text(step.filename()), neden, kayip, hata.metin)};
  if (!hata.yarida) {
    OkumaSonucu okuma = dogrudan_oku(step, step, baglam, {metin}, mm, hata.metin);
    // The reading says what the faces rest on; a number that they do not follow may be what failed the bridge.
    if (auto uyari =
            asil_dosyanin_hasari(step, baglam.bukum_k, /*yuzleri_okundu=*/mm, "dosya CAD köprüsünden geçirilemedi"))
      okuma.uyarilar.push_back(std::move(*uyari));
    // Without the geometry no part is cut: the whole list would be priced as nothing.
    if ((!mm || cok_katili) &&
        std::ranges::none_of(okuma.uyarilar, [](const Uyari& u) { return u.tur == BOZUK_DOSYA; }))
      okuma.uyarilar.push_back(okunamadi);
    return okuma;
  }
  // A bridge that never ended or died says nothing of the file, and what the plain reading lacks would go unseen. The
  // file is called damaged only where its own records are, which the warning before this one then says.
  OkumaSonucu okuma = dogrudan_oku(step, step, baglam, {}, mm, hata.metin);
  if (auto uyari =
          asil_dosyanin_hasari(step, baglam.bukum_k, /*yuzleri_okundu=*/mm, "dosya CAD köprüsünden geçirilemedi"))
    okuma.uyarilar.push_back(std::move(*uyari));
  okuma.uyarilar.push_back(okunamadi);
  return okuma;
}

}  // namespace morvel::stepparca
