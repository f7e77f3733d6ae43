// Holds the text of each drawing against its item.
#include "analysis/drawcheck/drawcheck.h"

#include <fmt/core.h>

#include <cmath>

#include "base/ordered_map.h"
#include "base/os/thread.h"
#include "base/regex.h"
#include "base/text.h"
#include "intake/cizim/cizim.h"

namespace morvel::drawcheck {
namespace {

/// Title blocks write the revision after the number: one or two letters or digits, or a hyphen for none.
std::string yazili_revizyon(std::string_view metin, std::string_view numara) {
  const Match eslesme = Regex(Regex::escape(numara) + R"([ \t]+(-|[A-Za-z0-9]{1,2})(?=\s|$))").search(metin);
  return eslesme ? eslesme[1] : "";
}

/// Of the item's first raw-material line.
std::string kalitesi(const Kalem& kalem, const analiz::HammaddeAnalizi& ha) {
  for (const Kalem* cocuk : kalem.cocuklar) {
    const malzeme::Malzeme* malzeme = ha.malzemeler.find(cocuk);
    if (malzeme && cocuk->sinif == HAMMADDE) return malzeme->kalite;
  }
  return "";
}

/// Where the drawing names its part, and the revision written after that name.
struct Kimlik {
  bool bulundu = false;
  std::string rev;
  std::string rev_numarada;  ///< The revision that the list wrote into the number.
};

/// Whether the text writes the number whole, not as the start of a longer one ("1000.020").
bool yazili(std::string_view metin, std::string_view numara) {
  return static_cast<bool>(Regex(Regex::escape(numara) + R"((?=\s|$))").search(metin));
}

/// The columns, in characters, at which `parca` stands in `satir` as words of their own.
std::vector<std::size_t> sutunlari(std::string_view satir, std::string_view parca) {
  std::vector<std::size_t> sutunlar;
  for (std::size_t yer = satir.find(parca); yer != satir.npos; yer = satir.find(parca, yer + 1)) {
    const std::size_t son = yer + parca.size();
    const bool basta = yer == 0 || text::is_space(satir[yer - 1]);
    const bool sonda = son == satir.size() || text::is_space(satir[son]);
    if (basta && sonda) sutunlar.push_back(text::length(satir.substr(0, yer)));
  }
  return sutunlar;
}

/// A title block's field may be too narrow for the number, which then goes on at the next line, under its beginning,
/// its middle or its end, as the field aligns its text: "V1" over "1110.13". The number parts at a blank or after a
/// hyphen. Gives the revision written after it on the second line, or none when the number is not written so.
std::optional<std::string> iki_satirda(std::string_view metin, std::string_view numara) {
  constexpr double SUTUN_PAYI = 2;  // Characters of the page's layout text.
  const std::vector<std::string> satirlar = text::lines(metin);
  for (std::size_t bolum = 1; bolum + 1 < numara.size(); ++bolum) {
    const bool boslukta = numara[bolum] == ' ';
    if (!boslukta && numara[bolum - 1] != '-') continue;
    const std::string_view ust = numara.substr(0, bolum), alt = numara.substr(boslukta ? bolum + 1 : bolum);
    const double ust_boy = static_cast<double>(text::length(ust)), alt_boy = static_cast<double>(text::length(alt));
    for (std::size_t i = 0; i + 1 < satirlar.size(); ++i) {
      for (const std::size_t a : sutunlari(satirlar[i], ust)) {
        for (const std::size_t b : sutunlari(satirlar[i + 1], alt)) {
          const double bas_a = static_cast<double>(a), bas_b = static_cast<double>(b);
          const bool hizali = std::abs(bas_a - bas_b) <= SUTUN_PAYI ||
                              std::abs(bas_a + ust_boy / 2 - bas_b - alt_boy / 2) <= SUTUN_PAYI ||
                              std::abs(bas_a + ust_boy - bas_b - alt_boy) <= SUTUN_PAYI;
          if (hizali) return yazili_revizyon(satirlar[i + 1], alt);
        }
      }
    }
  }
  return std::nullopt;
}

/// The revision that a list writes after the number with a hyphen ("1000.02-A"): the number and that revision.
std::optional<std::pair<std::string_view, std::string_view>> revizyonlu(std::string_view numara) {
  static const Regex REVIZYON(R"(^[A-Za-z0-9]{1,2}$)");
  const std::size_t tire = numara.rfind('-');
  if (tire == std::string_view::npos || tire == 0 || !REVIZYON.search(numara.substr(tire + 1))) return std::nullopt;
  return std::pair(numara.substr(0, tire), numara.substr(tire + 1));
}

/// Lists often write the revision into the number ("1000.02-A"), where the title block has the number and, in a field
/// of its own, the revision: the number then matches a drawing of its own revision.
std::optional<Kimlik> revizyonuyla_ara(std::string_view metin, std::string_view numara) {
  const auto bolunmus = revizyonlu(numara);
  if (!bolunmus) return std::nullopt;
  if (yazili_revizyon(metin, bolunmus->first) != bolunmus->second &&
      iki_satirda(metin, bolunmus->first) != bolunmus->second) {
    return std::nullopt;
  }
  return Kimlik{true, std::string(bolunmus->second), std::string(bolunmus->second)};
}

/// A number made from a whole file name ("PRJ 1000.02-A Cover") is the drawing's number, often with its revision,
/// followed by the part's name, which the title block writes in a field of its own. The longest leading words that the
/// drawing writes whole as its number name it, and the revision after the hyphen is held against the drawing's own.
/// The first word alone never does: a whole name numbers a part only where the first word is shared by other parts'
/// files.
std::optional<Kimlik> adin_basinda_ara(std::string_view metin, std::string_view numara) {
  const std::size_t ilk_bosluk = numara.find(' ');
  if (ilk_bosluk == std::string_view::npos) return std::nullopt;
  for (std::size_t bosluk = numara.rfind(' '); bosluk > ilk_bosluk; bosluk = numara.rfind(' ', bosluk - 1)) {
    const std::string_view bas = numara.substr(0, bosluk);
    const auto bolunmus = revizyonlu(bas);
    const std::string_view cizim_no = bolunmus ? bolunmus->first : bas;
    if (cizim_no.size() <= ilk_bosluk + 1) continue;
    const std::string rev_numarada = bolunmus ? std::string(bolunmus->second) : "";
    if (yazili(metin, cizim_no)) return Kimlik{true, yazili_revizyon(metin, cizim_no), rev_numarada};
    if (auto rev = iki_satirda(metin, cizim_no)) return Kimlik{true, std::move(*rev), rev_numarada};
  }
  return std::nullopt;
}

Kimlik kimlik_ara(std::string_view metin, const Kalem& kalem, const std::string& numara) {
  if (text::contains_any(metin, {kalem.objekt_id, numara})) return {true, yazili_revizyon(metin, numara), ""};
  if (auto rev = iki_satirda(metin, numara)) return {true, std::move(*rev), ""};
  if (auto kimlik = revizyonuyla_ara(metin, numara)) return *kimlik;
  if (auto kimlik = adin_basinda_ara(metin, numara)) return *kimlik;
  return {false, yazili_revizyon(metin, numara), ""};
}

CizimKontrol incele(const Kalem& kalem, std::string dosya, const PdfMetni& pdf, const std::string& kalite) {
  const std::string& numara = kalem.cizim_no.empty() ? kalem.objekt_id : kalem.cizim_no;
  const Kimlik kimlik = kimlik_ara(pdf.metin, kalem, numara);
  const std::string& rev_bom = kalem.cizim_rev.empty() ? kalem.rev : kalem.cizim_rev;
  return {.objekt_id = kalem.objekt_id,
          .dosya = std::move(dosya),
          .id_bulundu = kimlik.bulundu,
          .rev_pdf = kimlik.rev,
          .rev_bom = rev_bom.empty() ? kimlik.rev_numarada : rev_bom,
          .kalite_bom = kalite,
          .kalite_bulundu = kalite.empty() ? std::nullopt : std::optional(text::contains(pdf.metin, kalite)),
          .sayfa = pdf.sayfa_sayisi,
          .notlar = teknik_notlar(pdf.metin)};
}

void uyar(Bom& bom, const Kalem& kalem, const CizimKontrol& kontrol) {
  if (!kontrol.id_bulundu) {
    bom.uyar("CIZIM", kalem, fmt::format("Çizim {} metninde parça no geçmiyor (yanlış dosya olabilir)", kontrol.dosya));
  } else if (!kontrol.rev_pdf.empty() && !kontrol.rev_bom.empty() && kontrol.rev_pdf != kontrol.rev_bom) {
    bom.uyar("CIZIM", kalem,
             fmt::format("Çizim revizyonu {}, BOM revizyonu {} ({})", kontrol.rev_pdf, kontrol.rev_bom, kontrol.dosya));
  }
  if (kontrol.kalite_bulundu == false) {
    bom.uyar("CIZIM", kalem,
             fmt::format("Çizim başlığında BOM kalitesi '{}' bulunamadı ({})", kontrol.kalite_bom, kontrol.dosya));
  }
}

/// An item and the drawing that the profile's templates find for it.
struct Cizimli {
  const Kalem* kalem;
  std::string girdi;
  std::filesystem::path dosya;
};

const char* isaret(bool tamam) { return tamam ? "✓" : "✗"; }

}  // namespace

std::vector<CizimKontrol> cizim_kontrol(Bom& bom, const analiz::HammaddeAnalizi& ha, const profil::Profil& profil,
                                        const std::optional<std::filesystem::path>& klasor) {
  if (!klasor) return {};
  const cizim::Klasor cizimler(klasor);
  std::vector<Cizimli> cizimliler;
  OrderedSet<std::string> gorulenler;
  for (const Kalem* kalem : bom.kalemler()) {
    const bool cizimi_olur = kalem->seviye != 0 && text::is_one_of(kalem->sinif, {URETIM, MONTAJ});
    if (!cizimi_olur || !gorulenler.insert(kalem->objekt_id)) continue;
    std::string girdi = cizim::cizim_dosyalari(*kalem, cizimler, profil).value_or("DRW", "");
    if (auto dosya = cizimler.dosya_yolu(girdi)) cizimliler.push_back({kalem, std::move(girdi), std::move(*dosya)});
  }

  // Each reading waits on an outside program, so the drawings are read side by side.
  const std::vector<PdfMetni> metinler = os::map_parallel(
      cizimliler.size(), os::worker_count(), [&](std::size_t i) { return pdf_metin(cizimliler[i].dosya); });

  std::vector<CizimKontrol> kontroller;
  for (std::size_t i = 0; i < cizimliler.size(); ++i) {
    const Kalem& kalem = *cizimliler[i].kalem;
    // A drawing that is there but cannot be read is damaged, not missing: the part keeps its row, unchecked.
    if (!metinler[i].hata.empty()) {
      bom.uyar("CIZIM", kalem, fmt::format("{}; çizim kontrol edilemedi", metinler[i].hata));
      kontroller.push_back({.objekt_id = kalem.objekt_id,
                            .dosya = cizim::dosya_adi(cizimliler[i].girdi),
                            .rev_bom = kalem.cizim_rev.empty() ? kalem.rev : kalem.cizim_rev,
                            .kalite_bom = kalitesi(kalem, ha),
                            .sayfa = metinler[i].sayfa_sayisi,
                            .okunamadi = metinler[i].hata});
      continue;
    }
    if (metinler[i].metin.empty()) continue;
    kontroller.push_back(incele(kalem, cizim::dosya_adi(cizimliler[i].girdi), metinler[i], kalitesi(kalem, ha)));
    uyar(bom, kalem, kontroller.back());
  }
  return kontroller;
}

std::vector<Row> cizim_tablosu(std::span<const CizimKontrol> kontroller) {
  std::vector<Row> tablo;
  for (const CizimKontrol& kontrol : kontroller) {
    if (!kontrol.okunamadi.empty()) {
      tablo.push_back({kontrol.objekt_id, kontrol.dosya, "okunamadı", kontrol.rev_bom, "?", "?", kontrol.kalite_bom,
                       kontrol.kalite_bom.empty() ? "-" : "?", kontrol.sayfa, "", "", "", ""});
      continue;
    }
    const bool rev_okundu = !kontrol.rev_pdf.empty();
    tablo.push_back({kontrol.objekt_id, kontrol.dosya, isaret(kontrol.id_bulundu), kontrol.rev_bom,
                     rev_okundu ? kontrol.rev_pdf : "?", rev_okundu ? isaret(kontrol.rev_pdf == kontrol.rev_bom) : "?",
                     kontrol.kalite_bom, kontrol.kalite_bulundu ? isaret(*kontrol.kalite_bulundu) : "-", kontrol.sayfa,
                     kontrol.notlar.genel_tolerans, kontrol.notlar.kaynak_tolerans, kontrol.notlar.yuzey,
                     kontrol.notlar.kaynak_notu});
  }
  return tablo;
}

}  // namespace morvel::drawcheck
