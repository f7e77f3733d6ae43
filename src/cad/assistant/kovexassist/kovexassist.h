// The text-to-model assistant: a language model writes a Kovex feature list from a description, the build checks it,
// and the build's errors go back to the model for at most two repairs.
//
// The model never draws a solid. It answers with one JSON object, {"aciklama", "ad", "ozellikler"}, in the subset of
// the model format that the instruction of `sistem_metni` teaches; frames name their profile by catalogue name.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/build.h"
#include "base/error.h"
#include "base/json.h"

namespace morvel::kovexassist {

/// A plain message that may be shown to the user as it stands, and that is fed back to the language model.
class YzHata : public Error {
 public:
  using Error::Error;
  YzHata() : Error("Kullanıcıya olduğu gibi gösterilebilen sade hata iletisi.") {}
  std::string_view kind() const noexcept override { return "YzHata"; }
};

inline constexpr std::string_view VARSAYILAN_MODEL = "claude-sonnet-5-5";
/// Of each wait for the service or the local tool, in seconds.
inline constexpr double ZAMAN_ASIMI = 180;
/// Repair rounds after the first request, so a run makes at most three calls.
inline constexpr int EN_COK_DUZELTME = 2;
/// The feature kinds that a new part may use.
inline constexpr std::array<std::string_view, 5> TEMEL_TURLER = {"eskiz", "ekstruzyon", "delik", "iskelet", "sac"};

// The run

/// A language-model call: the instruction and the conversation ([{role, content}, ...]) give a reply record
/// {metin, girdi_token, cikti_token, maliyet_usd, arka}.
using Cagri = std::function<Json(const std::string& sistem, const Json& mesajlar)>;

/// Turns a description, or a change to `mevcut_model`, into a model that builds without error. The result is
/// {ok, model, hatalar, tur_sayisi, sure_sn, aciklama, ozet, arka, kullanim: {girdi_token, cikti_token, maliyet_usd}}.
/// Without `cagir` the call is `yz_cagir` with the default service.
Json tarif_et(std::string_view tarif, const Json& mevcut_model = nullptr, const Cagri& cagir = {});

/// Whether the front end offers the assistant: never in the installed application, elsewhere when PELMORA_YZ is "1".
bool acik_mi(bool paketli = is_packaged_build());

/// What the language model is shown of an existing model: its name and features, without sketch dimensions, and
/// with each frame's profile by name. A new record; the model is not changed.
Json sikistir(const Json& model);
/// The first request of a run.
std::string istek_metni(std::string_view tarif, const Json& mevcut);
/// The request to mend the first 12 errors.
std::string duzeltme_metni(const std::vector<std::string>& hatalar);

// The instruction

/// The instruction that goes with every call: rules, the catalogue's names and three worked examples.
std::string sistem_metni();
/// The worked examples as [description, model] pairs, new on every call.
std::vector<std::pair<std::string, Json>> ornekler();

// The profile catalogue: the front end's library file, then the computed box and tube families.

/// Key → {ad, kg_m, sekiller}, loaded on first use and kept for the life of the process. A library that cannot be
/// read fails the call and is tried again on the next.
const Json& profiller();
/// "KUTU 60x60x3", "kutu_60×60×3" and "KUTU60X60X3" are one key.
std::string profil_anahtar(const Json& ad);
std::vector<std::string> profil_adlari();
/// A full section for a name, a record with only `ad`, or a full record (which comes back as it is). An unknown name
/// is a YzHata that names similar ones.
Json profil_ac(const Json& profil);

// The reply

/// The first JSON object of a reply: from its fenced blocks, then from the whole text.
Json json_ayikla(std::string_view metin);
/// The first balanced {...} block that parses as an object.
std::optional<Json> ilk_nesne(std::string_view metin);

struct Hazirlik {
  Json model;                        ///< {ad, ozellikler}, or {} when the reply has no feature list.
  std::vector<std::string> hatalar;  ///< Found before any build, worded for the language model.
};
/// Keeps the reply's features, checks their ids and kinds and expands frame profiles. `izinli_turler` are allowed
/// besides TEMEL_TURLER.
Hazirlik hazirla(const Json& yanit, const std::set<std::string>& izinli_turler = {});

// The build check

struct Denetim {
  std::optional<Json> ozet;          ///< {boyut, kutu, govde, kg, hacim_mm3, ozellik}, exactly when there is no error.
  std::vector<std::string> hatalar;  ///< "id: message", or why the body cannot be used.
};
/// Builds the model and accepts it when the build reports no error, makes a solid, and the frames have kept at least
/// 0.85 of their profiles' mass after they were united.
Denetim kur_ve_denetle(const Json& model);

// The language model

/// Where the hosted service answers. The host sets it; tests point it at a server on loopback.
struct Hizmet {
  std::string adres = "https://api.anthropic.com/v1/messages";
  std::filesystem::path ca_file = {};  ///< Trusted besides the system's authorities.
};

/// The hosted service when ANTHROPIC_API_KEY is set, else the local command-line tool. PELMORA_YZ_MODEL names the
/// model for both.
Json yz_cagir(const std::string& sistem, const Json& mesajlar, const Hizmet& hizmet = {});
Json api_ile(const std::string& sistem, const Json& mesajlar, const std::string& model, const Hizmet& hizmet = {});
/// Input and output price in US dollars per million tokens, from PELMORA_YZ_FIYAT "girdi,cikti".
std::optional<std::pair<double, double>> fiyat();

/// The local tool: ~/.local/node/bin/claude, else `claude` on the search path.
std::optional<std::filesystem::path> claude_yolu();
Json cli_ile(const std::string& sistem, const Json& mesajlar, const std::optional<std::string>& model);
/// Reads the tool's JSON result. The exit status decides nothing.
Json cli_cikti_coz(std::string_view cikti, int kod = 0, std::string_view hata_ciktisi = {});
/// The conversation as the one text that the tool reads.
std::string mesajlari_metne(const Json& mesajlar);

}  // namespace morvel::kovexassist
