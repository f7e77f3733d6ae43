// Finds an item's drawing and model, and asks the producers of pictures in turn.
#include "visuals/partpicture/partpicture.h"

#include <algorithm>

#include "base/encoding.h"
#include "base/error.h"
#include "base/order.h"
#include "base/os/files.h"
#include "base/text.h"

namespace morvel::partpicture {
namespace {

/// The shortest name that fits the first pattern with any fit; empty when none has one.
std::string bul(const cizim::Klasor& klasor, std::initializer_list<std::string> kaliplar) {
  for (const std::string& kalip : kaliplar) {
    const std::vector<std::string_view> adlar = klasor.eslesenler(kalip);
    if (const auto* en_kisa = order::first_min(adlar, text::length)) return std::string(*en_kisa);
  }
  return "";
}

struct Kaynaklar {
  std::optional<fs::path> pdf;
  std::optional<fs::path> stp;
};

/// What the profile's templates find, or else a file named in one of the usual ways.
Kaynaklar kaynaklar(const Kalem& kalem, const cizim::Klasor& klasor, const cizim::CizimDosyaListesi& bulunanlar) {
  const std::string no = text::glob_escape(kalem.objekt_id);
  const std::string no_rev = no + "_" + text::glob_escape(kalem.rev);
  std::string pdf = bulunanlar.value_or("DRW", "");
  if (!text::lower(pdf).ends_with(".pdf")) {
    pdf = bul(klasor, {no_rev + "_*DRW.pdf", no + "_*DRW.pdf", no + "_*.pdf", no + ".pdf"});
  }
  std::string stp = bulunanlar.value_or("STP", "");
  if (stp.empty()) stp = bul(klasor, {no_rev + "_*MOD.stp", no + "_*.stp", no + "_*.step", no + ".stp"});

  const auto varsa = [&](std::string_view girdi) {
    const std::optional<fs::path> yol = klasor.dosya_yolu(girdi);
    return yol && os::exists(*yol) ? yol : std::nullopt;
  };
  return {varsa(pdf), varsa(stp)};
}

}  // namespace

Gorsel partpicturei(const Kalem& kalem, const cizim::Klasor& klasor, const profil::Profil& profil, int derinlik,
                    YabanciCizimler yabanci) {
  cizim::CizimDosyaListesi bulunanlar;
  try {
    bulunanlar = cizim::cizim_dosyalari(kalem, klasor, profil);
  } catch (const Error&) {
    return std::nullopt;  // A faulty template costs the pictures, not the document that shows them.
  }
  auto [pdf, stp] = kaynaklar(kalem, klasor, bulunanlar);
  // Another part's drawing would show the shop the wrong part.
  if (pdf && std::ranges::find(yabanci, os::to_text(pdf->filename())) != yabanci.end()) pdf.reset();

  Gorsel gorsel;
  if (pdf) gorsel = pdf_izometrik_png(*pdf);
  if (!gorsel && stp) gorsel = step_izometrik_png(*stp);
  if (!gorsel && pdf) gorsel = pdf_izometrik_png(*pdf, {.ana_gorunus = true});
  if (!gorsel && derinlik < 1) gorsel = kolaj(kalem, klasor, profil, derinlik, yabanci);
  return gorsel;
}

}  // namespace morvel::partpicture
