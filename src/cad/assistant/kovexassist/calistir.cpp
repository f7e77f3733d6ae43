// A run: the request, then at most two repair rounds in which the build's errors go back to the language model.
// The conversation always alternates and ends with the user, so a third call carries five messages.
#include <nlohmann/json.hpp>

#include "base/clock.h"
#include "base/number.h"
#include "base/os/system.h"
#include "base/text.h"
#include "cad/assistant/kovexassist/ic.h"
#include "cad/assistant/kovexassist/kovexassist.h"
#include "cad/kernel/kovexbase/hata.h"

namespace morvel::kovexassist {
namespace {

/// How many errors a repair request lists.
constexpr std::size_t DUZELTME_HATA_SAYISI = 12;
// Decimal places kept in the summed cost.
constexpr int MALIYET_BASAMAGI = 5;

// Carries every key from the start, so that an early return has the same shape as a full run. A
// null cost means that none was reported, which is not the same as a cost of 0.
Json yeni_sonuc() {
  return {{"ok", false},
          {"model", nullptr},
          {"hatalar", Json::array()},
          {"tur_sayisi", 0},
          {"sure_sn", 0.0},
          {"aciklama", ""},
          {"ozet", nullptr},
          {"arka", nullptr},
          {"kullanim", {{"girdi_token", 0}, {"cikti_token", 0}, {"maliyet_usd", nullptr}}}};
}

// Null and {} both count as no model, which makes the request a new design instead of a change.
bool dolu_model(const Json& model) { return model.is_object() && !model.empty(); }

std::set<std::string> mevcut_turler(const Json& mevcut) {
  std::set<std::string> turler;
  for (const Json& ozellik : json::if_present(mevcut, "ozellikler").list()) {
    if (const Json* tur = json::find(ozellik, "tur"); tur && tur->is_string()) turler.insert(tur->get<std::string>());
  }
  return turler;
}

// Adds one reply to the running totals. The cost stays null until a reply names one: null, then
// 0.01234, then 0.02 gives 0.03234.
void kullanimi_ekle(Json& kullanim, const Json& yanit) {
  kullanim["girdi_token"] = kullanim["girdi_token"].get<std::int64_t>() + sayac(yanit, "girdi_token");
  kullanim["cikti_token"] = kullanim["cikti_token"].get<std::int64_t>() + sayac(yanit, "cikti_token");
  const Json* maliyet = json::find(yanit, "maliyet_usd");
  if (!maliyet || maliyet->is_null()) return;
  const double onceki = kullanim["maliyet_usd"].is_null() ? 0.0 : kullanim["maliyet_usd"].get<double>();
  kullanim["maliyet_usd"] = num::round(onceki + json::to_real(*maliyet), MALIYET_BASAMAGI);
}

/// The existing model's other keys first, untouched, then the new name and features.
Json birlestir(const Json& mevcut, const Json& hazir) {
  Json birlesik = Json::object();
  for (const auto& [anahtar, deger] : mevcut.items()) {
    if (anahtar != "ozellikler" && anahtar != "ad") birlesik[anahtar] = deger;
  }
  std::string ad = json::if_truthy(hazir, "ad").text_or("");
  // A reply without a name keeps the old one.
  if (ad.empty()) ad = json::if_truthy(mevcut, "ad").text_or("");
  birlesik["ad"] = ad;
  // The feature list is replaced, not merged, so a feature that the reply leaves out is gone. This
  // is why the repair text asks for the complete model.
  birlesik["ozellikler"] = json::get(hazir, "ozellikler");
  return birlesik;
}

// What became of one reply. An empty `hatalar` means success, and only then are `ozet` and
// `aciklama` filled. `model` may be set although the build failed, so `hatalar` has to be read
// first.
struct Tur {
  std::vector<std::string> hatalar;
  Json model;
  Json ozet;
  std::string aciklama;
};

/// Everything that can go wrong with a reply is a round's error, to be sent back for repair.
Tur yaniti_kur(const std::string& metin, const Json& mevcut, const std::set<std::string>& izinli) {
  Tur tur;
  try {
    const Json yanit = json_ayikla(metin);
    Hazirlik hazirlik = hazirla(yanit, izinli);
    tur.hatalar = std::move(hazirlik.hatalar);
    // A reply that fails preparation is not built, so its errors go back without any from the
    // kernel.
    if (!tur.hatalar.empty()) return tur;
    tur.model = dolu_model(mevcut) ? birlestir(mevcut, hazirlik.model) : std::move(hazirlik.model);
    Denetim denetim = kur_ve_denetle(tur.model);
    tur.hatalar = std::move(denetim.hatalar);
    if (tur.hatalar.empty()) {
      // Relies on kur_ve_denetle setting `ozet` whenever it reports no errors.
      tur.ozet = std::move(*denetim.ozet);
      tur.aciklama = json::if_truthy(yanit, "aciklama").text_or("");
    }
  } catch (const YzHata& hata) {
    tur.hatalar = {hata.what()};
  } catch (...) {  // The kernel's own failures too, which are no std::exception.
    tur.hatalar = {fmt::format("Model kurulurken beklenmedik hata ({})", kovexbase::hata_turu())};
  }
  return tur;
}

}  // namespace

// Needs both an unpackaged program and the variable set to exactly "1". A packaged one does not
// look at the variable.
bool acik_mi(bool paketli) { return !paketli && os::env("PELMORA_YZ") == "1"; }

// Shortens a model for the prompt, working on copies: each feature loses "olculer", and an
// "iskelet" whose profile is an object keeps just that profile's name. The result is for reading
// by the language model, while birlestir works from the full one.
Json sikistir(const Json& model) {
  Json ozellikler = Json::array();
  for (const Json& ozellik : json::if_truthy(model, "ozellikler").list()) {
    Json kopya = ozellik;
    if (kopya.is_object()) {
      kopya.erase("olculer");
      const Json* profil = json::find(kopya, "profil");
      if (json::get(kopya, "tur") == "iskelet" && profil && profil->is_object()) {
        kopya["profil"] = json::if_present(*profil, "ad").value_or(nullptr);
      }
    }
    ozellikler.push_back(std::move(kopya));
  }
  return {{"ad", json::if_truthy(model, "ad").value_or("")}, {"ozellikler", std::move(ozellikler)}};
}

std::string istek_metni(std::string_view tarif, const Json& mevcut) {
  const std::string istek = text::trim(tarif);
  if (!dolu_model(mevcut)) return "TARİF: " + istek;
  return "MEVCUT MODEL:\n" + json::write(sikistir(mevcut), json::Layout::kCompact) + "\n\nDEĞİŞİKLİK İSTEĞİ: " + istek;
}

std::string duzeltme_metni(const std::vector<std::string>& hatalar) {
  const std::vector<std::string> ilkler(hatalar.begin(),
                                        hatalar.begin() + std::min(hatalar.size(), DUZELTME_HATA_SAYISI));
  return "Kurulumda şu hatalar çıktı:\n- " + text::join(ilkler, "\n- ") +
         "\n\nHatayı gider ve TAM modeli (aynı JSON biçiminde) yeniden yaz.";
}

Json tarif_et(std::string_view tarif, const Json& mevcut_model, const Cagri& cagir) {
  const clock::Stopwatch sure;
  Json sonuc = yeni_sonuc();
  if (text::is_blank(tarif)) {
    sonuc["hatalar"] = Json::array({"Tarif boş"});
    return sonuc;
  }
  const Cagri cagri =
      cagir ? cagir : Cagri([](const std::string& sistem, const Json& mesajlar) { return yz_cagir(sistem, mesajlar); });
  const std::string sistem = sistem_metni();
  // Taken once from the existing model, so a type that first appears in a reply does not widen the
  // set for later rounds.
  const std::set<std::string> izinli = mevcut_turler(mevcut_model);
  Json mesajlar = Json::array({{{"role", "user"}, {"content", istek_metni(tarif, mevcut_model)}}});

  std::vector<std::string> son_hatalar;
  // Round 0 is the request itself, hence the inclusive limit.
  for (int tur_no = 0; tur_no <= EN_COK_DUZELTME; ++tur_no) {
    Json yanit;
    try {
      yanit = cagri(sistem, mesajlar);
    } catch (const YzHata& hata) {
      // A failed call ends the run without a retry, and its message takes the place of the errors
      // from the round before.
      son_hatalar = {hata.what()};
      break;
    }
    // Counts answered calls, so it stays 0 when the first call throws.
    sonuc["tur_sayisi"] = tur_no + 1;
    sonuc["arka"] = json::if_present(yanit, "arka").value_or(nullptr);
    // Added before the reply is judged, since rejected rounds use tokens too.
    kullanimi_ekle(sonuc["kullanim"], yanit);

    const std::string metin = json::if_truthy(yanit, "metin").text_or("");
    Tur tur = yaniti_kur(metin, mevcut_model, izinli);
    if (tur.hatalar.empty()) {
      sonuc["ok"] = true;
      sonuc["model"] = std::move(tur.model);
      sonuc["aciklama"] = tur.aciklama;
      sonuc["ozet"] = std::move(tur.ozet);
      break;
    }
    son_hatalar = std::move(tur.hatalar);
    // After the last round no call would read further messages.
    if (tur_no < EN_COK_DUZELTME) {
      // An empty reply gets a placeholder, so the assistant's turn keeps its place and has
      // content.
      mesajlar.push_back({{"role", "assistant"}, {"content", metin.empty() ? "(boş yanıt)" : metin}});
      mesajlar.push_back({{"role", "user"}, {"content", duzeltme_metni(son_hatalar)}});
    }
  }
  if (!sonuc["ok"].get<bool>()) sonuc["hatalar"] = son_hatalar;
  sonuc["sure_sn"] = num::round(sure.seconds(), 1);
  return sonuc;
}

}  // namespace morvel::kovexassist
