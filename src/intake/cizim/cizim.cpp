// Matches file-name templates against a folder's listed names. No pattern is ever joined to the path, so an item
// number cannot lead out of the folder.
#include "intake/cizim/cizim.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>

#include "base/os/files.h"
#include "base/text.h"
#include "intake/profil/profil.h"

namespace morvel::cizim {
namespace {

constexpr std::string_view HER_REV = "*";

/// The fields that name the part. A template that holds one of them matches nothing while it is empty: an empty
/// number would leave only the wildcards, and every drawing of the folder would answer.
constexpr std::array<std::string_view, 2> NUMARA_ALANLARI{"{objekt_id}", "{cizim_no}"};
constexpr std::array<std::string_view, 2> REV_ALANLARI{"{rev}", "{cizim_rev}"};
/// How a file name may spell a revision inside its words: "_C", " rev2", "-R3", "Rev.C".
constexpr std::array<std::string_view, 3> REV_ONEKLERI{"", "rev", "r"};

/// Customers' files come from Windows machines, where MS-121_A_CON.DXF and MS-121_A_CON.dxf are one name, so letter
/// case is ignored on every system.
std::string karsilastirma_anahtari(std::string_view ad) { return text::lower(ad); }

std::string_view bos_degilse(std::string_view metin, std::string_view yedek) { return metin.empty() ? yedek : metin; }

std::string_view alan_degeri(const Kalem& kalem, std::string_view alan) {
  return alan == "{objekt_id}" ? kalem.objekt_id : kalem.cizim_no;
}

bool bos_alan_var(const Kalem& kalem, std::string_view kalip) {
  return std::ranges::any_of(NUMARA_ALANLARI, [&](std::string_view alan) {
    return text::contains(kalip, alan) && text::is_blank(alan_degeri(kalem, alan));
  });
}

std::string doldur(std::string_view kalip, const Kalem& kalem, std::string_view rev, std::string_view cizim_rev) {
  return text::fill(
      kalip, {{"objekt_id", kalem.objekt_id}, {"rev", rev}, {"cizim_no", kalem.cizim_no}, {"cizim_rev", cizim_rev}});
}

/// The words of a name, split at every character that is neither a letter nor a digit, in lower case.
std::vector<std::string> sozcukler(std::string_view ad) {
  std::vector<std::string> sonuc(1);
  for (std::size_t i = 0; i < ad.size();) {
    const char32_t c = text::next_code_point(ad, i);
    if (text::is_alnum(c)) {
      text::append_utf8(sonuc.back(), c);
    } else if (!sonuc.back().empty()) {
      sonuc.emplace_back();
    }
  }
  if (sonuc.back().empty()) sonuc.pop_back();
  for (std::string& sozcuk : sonuc) sozcuk = karsilastirma_anahtari(sozcuk);
  return sonuc;
}

/// Whether the part of a name that the template's wildcards took spells the revision as a word of its own. The fixed
/// beginning is left out, since the part number may hold the same letters.
bool revizyonu_tasir(std::string_view ad, std::size_t sabit_onek, std::string_view rev) {
  const std::string aranan = karsilastirma_anahtari(rev);
  const auto kalan = sozcukler(ad.substr(std::min(sabit_onek, ad.size())));
  return std::ranges::any_of(kalan, [&](const std::string& sozcuk) {
    return std::ranges::any_of(REV_ONEKLERI, [&](std::string_view onek) {
      return sozcuk.size() == onek.size() + aranan.size() && sozcuk.starts_with(onek) && sozcuk.ends_with(aranan);
    });
  });
}

std::string_view govde(std::string_view ad) { return ad.substr(0, std::min(ad.rfind('.'), ad.size())); }

/// A name that only lengthens another one's stem ("123-flat.pdf" beside "123.pdf", "X_A_CON.dxf" beside "X_A.dxf")
/// names a further document of the same part, not another drawing of it.
bool uzatma_mi(std::string_view ad, std::span<const std::string_view> adlar) {
  const std::string anahtar = karsilastirma_anahtari(govde(ad));
  return std::ranges::any_of(adlar, [&](std::string_view diger) {
    const std::string kok = karsilastirma_anahtari(govde(diger));
    return kok.size() < anahtar.size() && anahtar.starts_with(kok);
  });
}

/// The drawings of the exact pass that answer the item. Where the template leaves the revision to a wildcard and the
/// item has one, the names that spell it outvote the others.
std::vector<std::string_view> cevaplayanlar(std::vector<std::string_view> adlar, const Kalem& kalem,
                                            std::string_view kalip, std::string_view desen) {
  const std::string_view rev = bos_degilse(kalem.cizim_rev, kalem.rev);
  const bool kalip_rev_tutar =
      std::ranges::any_of(REV_ALANLARI, [&](std::string_view alan) { return text::contains(kalip, alan); });
  if (!rev.empty() && !kalip_rev_tutar && adlar.size() > 1) {
    const std::size_t sabit = std::min(desen.find_first_of("*?["), desen.size());
    std::vector<std::string_view> tasiyan;
    std::ranges::copy_if(adlar, std::back_inserter(tasiyan),
                         [&](std::string_view ad) { return revizyonu_tasir(ad, sabit, rev); });
    if (!tasiyan.empty()) adlar = std::move(tasiyan);
  }
  std::vector<std::string_view> kalan;
  std::ranges::copy_if(adlar, std::back_inserter(kalan), [&](std::string_view ad) { return !uzatma_mi(ad, adlar); });
  return kalan;
}

CizimSecimi dosya_bul(const Kalem& kalem, const Klasor& klasor, std::string_view kalip) {
  if (!klasor.var() || bos_alan_var(kalem, kalip)) return {};

  const std::string_view rev = bos_degilse(kalem.rev, HER_REV);
  const std::string desen = doldur(kalip, kalem, rev, bos_degilse(kalem.cizim_rev, rev));
  if (const auto kendi = cevaplayanlar(klasor.eslesenler(desen), kalem, kalip, desen); !kendi.empty()) {
    if (kendi.size() == 1) return {.girdi = std::string(kendi.front())};
    return {.adaylar = {kendi.begin(), kendi.end()}};
  }

  const std::string gevsek_desen = doldur(kalip, kalem, HER_REV, HER_REV);
  if (gevsek_desen == desen) return {};
  const auto digerleri = klasor.eslesenler(gevsek_desen);
  if (digerleri.empty()) return {};
  return {.girdi = std::string(BASKA_REV).append(digerleri.back())};
}

}  // namespace

std::optional<DisBaglanti> disari_baglanti(const fs::path& girdi, const fs::path& klasor) {
  const std::optional<fs::path> yazilan = os::link_target(girdi);
  if (!yazilan) return std::nullopt;
  DisBaglanti baglanti{.hedef = os::resolve(girdi)};
  // A link to nothing resolves to itself; where it leads is what it spells.
  if (baglanti.hedef == os::resolve(girdi.parent_path()) / girdi.filename() && !yazilan->empty()) {
    baglanti.hedef = os::resolve(girdi.parent_path() / *yazilan);
  }
  const fs::path kok = os::resolve(klasor);
  const bool icinde =
      !baglanti.hedef.lexically_relative(kok).empty() && *baglanti.hedef.lexically_relative(kok).begin() != "..";
  if (const std::string_view neden = os::not_a_file_reason(girdi); !neden.empty()) {
    baglanti.okunmama_nedeni = neden;
  } else if (icinde) {
    return std::nullopt;
  } else if (os::in_system_folder(baglanti.hedef)) {
    baglanti.okunmama_nedeni = "bir sistem dosyası";
  }
  return baglanti;
}

Klasor::Klasor(const std::optional<fs::path>& yol) {
  if (!yol || !os::is_dir(*yol)) return;
  yol_ = *yol;
  for (const fs::path& girdi : os::list_dir(yol_)) {
    if (os::is_special(girdi)) continue;  // The analysis names it, as it names a link that is not read.
    std::string ad = os::to_text(girdi.filename());
    if (auto baglanti = disari_baglanti(girdi, yol_); baglanti && !baglanti->okunmama_nedeni.empty()) {
      okunmayanlar_.push_back({karsilastirma_anahtari(ad), std::move(ad), std::move(baglanti->okunmama_nedeni),
                               std::move(baglanti->hedef)});
      continue;
    }
    girdiler_.push_back({karsilastirma_anahtari(ad), std::move(ad)});
  }
  std::ranges::stable_sort(girdiler_, {}, &Girdi::anahtar);
  std::ranges::stable_sort(okunmayanlar_, {}, &Girdi::anahtar);
}

std::vector<std::string_view> Klasor::eslesenler(std::string_view desen) const {
  // Templates begin with the part or drawing number as a rule, which narrows the search to a few sorted neighbours.
  const std::string aranan = karsilastirma_anahtari(desen);
  const std::string onek = aranan.substr(0, aranan.find_first_of("*?["));
  std::vector<std::string_view> adlar;
  for (auto girdi = std::ranges::lower_bound(girdiler_, onek, {}, &Girdi::anahtar);
       girdi != girdiler_.end() && girdi->anahtar.starts_with(onek); ++girdi) {
    if (text::glob_match(girdi->anahtar, aranan)) adlar.push_back(girdi->ad);
  }
  return adlar;
}

std::optional<fs::path> Klasor::dosya_yolu(std::string_view girdi) const {
  if (girdi.empty()) return std::nullopt;
  return yol_ / os::to_path(dosya_adi(girdi));
}

std::optional<OkunmayanDosya> Klasor::okunmayan(const Kalem& kalem, std::string_view kalip) const {
  if (okunmayanlar_.empty()) return std::nullopt;
  Klasor yalniz;
  yalniz.yol_ = yol_;
  yalniz.girdiler_ = okunmayanlar_;
  const CizimSecimi secim = dosya_bul(kalem, yalniz, kalip);
  const std::string ad = secim.adaylar.empty() ? dosya_adi(secim.girdi) : secim.adaylar.front();
  const auto girdi = std::ranges::find(okunmayanlar_, ad, &Girdi::ad);
  if (ad.empty() || girdi == okunmayanlar_.end()) return std::nullopt;
  return OkunmayanDosya{.ad = girdi->ad, .hedef = girdi->hedef, .neden = girdi->neden};
}

std::string OkunmayanDosya::metin() const { return fmt::format("{} konumuna bağlantı, {}", os::to_text(hedef), neden); }

std::optional<OkunmayanDosya> okunmayan_dosya(const Kalem& kalem, const Klasor& klasor, const profil::Profil& profil,
                                              std::string_view tur) {
  const auto kalip = profil.cizim_kaliplari.find(tur);
  return kalip ? klasor.okunmayan(kalem, *kalip) : std::nullopt;
}

CizimSecimi cizim_secimi(const Kalem& kalem, const Klasor& klasor, std::string_view kalip) {
  return dosya_bul(kalem, klasor, kalip);
}

CizimSecimleri cizim_secimleri(const Kalem& kalem, const Klasor& klasor, const profil::Profil& profil) {
  CizimSecimleri secimler;
  for (const auto& [tur, kalip] : profil.cizim_kaliplari) secimler.set(tur, dosya_bul(kalem, klasor, kalip));
  return secimler;
}

CizimDosyaListesi girdileri(const CizimSecimleri& secimler) {
  CizimDosyaListesi dosyalar;
  for (const auto& [tur, secim] : secimler) dosyalar.set(tur, secim.girdi);
  return dosyalar;
}

CizimDosyaListesi cizim_dosyalari(const Kalem& kalem, const Klasor& klasor, const profil::Profil& profil) {
  return girdileri(cizim_secimleri(kalem, klasor, profil));
}

CizimDosyaListesi cizim_dosyalari(const Kalem& kalem, const std::optional<fs::path>& klasor,
                                  const profil::Profil& profil) {
  return cizim_dosyalari(kalem, Klasor(klasor), profil);
}

std::string dosya_adi(std::string_view girdi) { return text::remove_prefix(girdi, BASKA_REV); }

std::string adaylar_metni(std::string_view tur, const CizimSecimi& secim) {
  return fmt::format(
      "{} için {} çizim bu satıra uyuyor ({}); hangisinin geçerli olduğu seçilmeden hiçbiri "
      "kullanılmadı (satıra revizyonunu yazın ya da fazlasını klasörden çıkarın)",
      tur, secim.adaylar.size(), text::join(secim.adaylar, ", "));
}

}  // namespace morvel::cizim
