// The instruction of every request, with its three worked examples. Each example builds without error, which the
// instruction tells the language model, so their numbers keep the CAD build's limits: frame legs 2 mm inside the
// corner path, profiles centred on their path, and the front plane's normal towards -Y.
#include <nlohmann/json.hpp>

#include "base/text.h"
#include "cad/assistant/kovexassist/kovexassist.h"
#include "cad/assistant/kovexassist/metinler.h"

namespace morvel::kovexassist {
namespace {

using Nokta = std::vector<Json>;

/// The ground plane at height z and the front plane at depth y.
Json xy(Json z = 0) { return {{"o", {0, 0, std::move(z)}}, {"n", {0, 0, 1}}, {"x", {1, 0, 0}}}; }
Json xz(Json y = 0) { return {{"o", {0, std::move(y), 0}}, {"n", {0, -1, 0}}, {"x", {1, 0, 0}}}; }

Json cizgi(const Nokta& a, const Nokta& b) { return {{"t", "cizgi"}, {"a", a}, {"b", b}}; }
Json dikdortgen(const Nokta& a, const Nokta& b) { return {{"t", "dikdortgen"}, {"a", a}, {"b", b}}; }
Json daire(const Nokta& c, Json r) { return {{"t", "daire"}, {"c", c}, {"r", std::move(r)}}; }
Json eskiz(std::string_view id, Json duzlem, Json sekiller) {
  return {{"id", id}, {"tur", "eskiz"}, {"duzlem", std::move(duzlem)}, {"sekiller", std::move(sekiller)}};
}
Json iskelet(std::string_view id, std::string_view eskiz_id) {
  return {{"id", id}, {"tur", "iskelet"}, {"eskiz", eskiz_id}, {"profil", "KUTU 60x60x3"}};
}
Json model(std::string_view ad, Json ozellikler) { return {{"ad", ad}, {"ozellikler", std::move(ozellikler)}}; }

Json plaka() {
  return model(
      "Montaj plakası",
      {eskiz("e1", xy(), {dikdortgen({0, 0}, {160, 100}), daire({80, 50}, 20)}),
       {{"id", "x1"}, {"tur", "ekstruzyon"}, {"eskiz", "e1"}, {"mesafe", 10}, {"yon", 1}, {"islem", "ekle"}},
       eskiz("e2", xy(), {daire({15, 15}, 4.5), daire({145, 15}, 4.5), daire({15, 85}, 4.5), daire({145, 85}, 4.5)}),
       {{"id", "h1"}, {"tur", "delik"}, {"eskiz", "e2"}, {"derinlik", nullptr}}});
}

/// Half the profile width is a real number, so every value reckoned from it is written with a decimal point.
Json cerceve() {
  constexpr int L = 1200, W = 600, H = 700;
  constexpr double a = 60 / 2.0;
  const Json ayaklar = {cizgi({a + 2, 0}, {a + 2, H}), cizgi({L - a - 2, 0}, {L - a - 2, H})};
  return model(
      "Çerçeve",
      {eskiz("e1", xy(H - a), {dikdortgen({a, a}, {L - a, W - a}), cizgi({L / 2.0, a}, {L / 2.0, W - a})}),
       iskelet("i1", "e1"), eskiz("e2", xy(150 + a), {dikdortgen({a, a}, {L - a, W - a})}), iskelet("i2", "e2"),
       eskiz("e3", xz(a + 2), ayaklar), iskelet("i3", "e3"), eskiz("e4", xz(W - a - 2), ayaklar), iskelet("i4", "e4")});
}

Json kanal() {
  return model("C kanal",
               {eskiz("e1", xz(), {cizgi({0, 50}, {0, 0}), cizgi({0, 0}, {180, 0}), cizgi({180, 0}, {180, 50})}),
                {{"id", "s1"},
                 {"tur", "sac"},
                 {"eskiz", "e1"},
                 {"kalinlik", 3},
                 {"radyus", 3},
                 {"mesafe", 500},
                 {"yon", 1},
                 {"taraf", 1},
                 {"k", 0.44}}});
}

std::string ornek_metni(const std::string& tarif, const Json& model) {
  Json yanit = {{"aciklama", "…"}};
  for (const auto& [anahtar, deger] : model.items()) yanit[anahtar] = deger;
  return "Tarif: " + tarif + "\nYanıt:\n" + json::write(yanit, json::Layout::kCompact);
}

}  // namespace

std::vector<std::pair<std::string, Json>> ornekler() {
  return {
      {"160×100×10 mm plaka, ortada 40 mm delik, dört köşede kenardan 15 mm içeride 9 mm delik", plaka()},
      {"1200×600×700 mm çerçeve: 60×60×3 kutu profil, üstte çerçeve + ortada bir travers, altta 150 mm yukarıda "
       "çerçeve, dört ayak",
       cerceve()},
      {"3 mm sacdan 180 mm geniş, 50 mm yüksek, 500 mm boyunda U kanal", kanal()},
  };
}

std::string sistem_metni() {
  // Boxes and tubes are listed by their full names; the other series only by their family word.
  std::vector<std::string> kutu_boru;
  std::set<std::string> aileler;
  for (const std::string& ad : profil_adlari()) {
    if (ad.starts_with("KUTU") || ad.starts_with("BORU")) {
      kutu_boru.push_back(ad);
    } else if (const auto kelimeler = text::words(ad); !kelimeler.empty()) {
      aileler.insert(kelimeler.front());
    }
  }
  std::vector<std::string> ornek_metinleri;
  for (const auto& [tarif, model] : ornekler()) ornek_metinleri.push_back(ornek_metni(tarif, model));

  return std::string(SISTEM_BASI) + text::join(kutu_boru, ", ") + " ve şu aileler: " + text::join(aileler, ", ") +
         std::string(SISTEM_SONU) + text::join(ornek_metinleri, "\n\n") + "\n";
}

}  // namespace morvel::kovexassist
