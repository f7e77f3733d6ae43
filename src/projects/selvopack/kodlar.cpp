// Stock codes and the raw-material list of a package.
#include <nlohmann/json.hpp>

#include <fmt/core.h>

#include "base/number.h"
#include "base/ordered_map.h"
#include "base/text.h"
#include "model/kalite/kalite.h"
#include "projects/selvopack/selvopack.h"

namespace morvel::selvopack {
namespace {

std::string kalinlik_metni(double kalinlik) { return num::general(kalinlik); }

// A weight of zero counts as missing: with no gross weight, a net weight of 0 and a computed 1.2,
// the result is 1.2. `sac_bilgisi` in paket.cpp tries the same order, so entries and material list
// agree.
double sac_kg(const analiz::SacParca& sac) {
  for (const std::optional<double> kg : {sac.brut_kg(), sac.parca->net_kg, sac.hesap_kg()}) {
    if (kg && *kg != 0) return *kg;
  }
  return 0;
}

}  // namespace

// Goes by code point, so a letter of several bytes is kept whole. Runs are not merged: "A, B"
// gives "A--B". The result may be empty, and callers put their own substitute.
std::string kod(std::string_view metin) {
  std::string sonuc;
  for (const char32_t c : text::code_points(text::upper(metin))) {
    if (text::is_letter(c) || text::is_number(c)) {
      text::append_utf8(sonuc, c);
    } else {
      sonuc += '-';
    }
  }
  return text::trim(sonuc, "-");
}

// A sheet without a grade still gets a code: 2.5 mm gives "SAC-X-2,5".
std::string sac_kodu(double kalinlik, std::string_view kalite) {
  const std::string k = kod(kalite);
  return fmt::format("SAC-{}-{}", k.empty() ? "X" : k, num::general_comma(kalinlik));
}

std::string profil_kodu(std::string_view kesit, std::string_view kalite) {
  const std::string k = kod(kalite);
  return fmt::format("PRF-{}-{}", kod(kesit), k.empty() ? "X" : k);
}

Json hammadde_listesi(const analiz::HammaddeAnalizi& ha) {
  // One grade written two ways is one material, named as its first part writes it.
  OrderedMap<std::pair<double, std::string>, std::pair<std::string, double>> saclar;
  for (const analiz::SacParca& sac : ha.sac_parcalar) {
    const double kalinlik = sac.malzeme.kalinlik.value_or(0);
    const std::string& kalite = sac.malzeme.kalite;
    // Negative zero equals zero yet is another bit pattern, so both become plain 0.0 before
    // entering the key.
    auto& [ad, kg] = saclar[{kalinlik == 0 ? 0.0 : kalinlik, kalite::grup_kalitesi(kalite, false)}];
    // The first part names the material; a later one can do so only while the name is empty and no
    // weight has been added.
    if (kg == 0 && ad.empty()) ad = kalite;
    kg += sac_kg(sac) * sac.adet();
  }
  OrderedMap<malzeme::Anahtar, std::pair<const malzeme::Malzeme*, double>> cubuklar;
  for (const analiz::ProfilKesim& kesim : ha.kesimler) {
    auto& [malzeme, metre] = cubuklar[kesim.malzeme.anahtar()];
    // Points into `ha`, which outlives this map; the first cut of a material supplies the texts
    // for its code and name.
    if (!malzeme) malzeme = &kesim.malzeme;
    // Millimetres to metres: four pieces of 2500 mm add 10 m.
    metre += kesim.boy_mm * kesim.adet() / 1000;
  }

  Json liste = Json::array();
  for (const auto& [anahtar, toplam] : saclar) {
    const auto& [kalite, kg] = toplam;
    // A material whose parts all lack a weight is not listed.
    if (kg <= 0) continue;
    const double kalinlik = anahtar.first;
    // Rounding happens once, on the total, so the errors of single parts do not add up.
    liste.push_back({{"kod", sac_kodu(kalinlik, kalite)},
                     {"ad", text::trim(fmt::format("Sac {} mm {}", kalinlik_metni(kalinlik), kalite))},
                     {"birim", "kg"},
                     {"miktar", num::round(kg, 2)},
                     {"tur", "sac"}});
  }
  for (const auto& [anahtar, toplam] : cubuklar) {
    const auto& [m, metre] = toplam;
    if (metre <= 0) continue;
    liste.push_back({{"kod", profil_kodu(m->kesit, m->kalite)},
                     {"ad", text::trim(fmt::format("{} {} {}", m->tur, m->kesit, m->kalite))},
                     {"birim", "m"},
                     {"miktar", num::round(metre, 3)},
                     {"tur", "profil"}});
  }
  return liste;
}

}  // namespace morvel::selvopack
