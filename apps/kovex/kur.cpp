// kovex kur MODEL.kovex [-o FILE]...
// Builds a model, prints its error records and mass properties as JSON, and writes each FILE by its extension.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <optional>

#include "base/order.h"
#include "base/os/files.h"
#include "cad/exchange/kovexformats/kovexformats.h"
#include "cad/kernel/kovexcore/solid/kutle.h"
#include "komutlar.h"
#include "model_dosyasi.h"

namespace morvel::kovex {
namespace {

/// The export format that a file's name asks for, or null. The import's spellings (".stp", ".iges") count too.
const kovexformats::DisaBicimi* bicim_bul(const std::string& dosya) {
  const fs::path yol = os::to_path(dosya);
  return order::first_where(kovexformats::DISA, [&](const kovexformats::DisaBicimi& satir) {
    return satir.uzanti == os::lower_extension(yol) || satir.bicim == kovexformats::ice_bicimi(yol);
  });
}

void yaz(const KurulanModel& kurulan, const std::string& dosya) {
  kovexformats::disa_aktar(kurulan.cikti.govde, os::to_path(dosya),
                           {.bicim = std::string(bicim_bul(dosya)->bicim),
                            .ad = kurulan.ad,
                            .no = json::if_truthy(kurulan.model, "no").text_or(""),
                            .belirsizlik_mm = kurulan.cikti.belirsizlik_mm,
                            .adlilar = kurulan.cikti.govdeler,
                            .yuzeyler = kurulan.cikti.yuzeyler});
}

struct Secenekler {
  std::string model;
  std::vector<std::string> dosyalar;
};

void ozet_yaz(const Json& ozet) { std::cout << json::write(ozet, json::Layout::kIndent2) << std::endl; }

int kur(const Secenekler& secenekler) {
  std::optional<KurulanModel> okunan;
  try {
    okunan = model_dosyasini_kur(os::to_path(secenekler.model));
  } catch (const InvalidValue& hata) {
    // A model that cannot be built at all, such as one whose feature list is no list, is one record like a feature's.
    ozet_yaz({{"hatalar", Json::array({{{"id", nullptr}, {"mesaj", hata.what()}}})}, {"kutle", nullptr}});
    return BASARISIZ;
  }
  const KurulanModel& kurulan = *okunan;
  const kovexcore::KurCiktisi& cikti = kurulan.cikti;

  Json ozet = {{"hatalar", cikti.hatalar}, {"kutle", nullptr}};
  // The model's own density weighs it, as its drawing and the bridge weigh it, and a part placed from another model
  // weighs as that model's material.
  const Json& yogunluk = json::get(kurulan.model, "yogunluk");
  if (!cikti.govde.IsNull()) {
    ozet["kutle"] = kovexcore::kutle_ozellikleri(
        cikti.govde, cikti.govdeler, yogunluk.is_number() ? std::optional(json::to_real(yogunluk)) : std::nullopt);
  }
  ozet_yaz(ozet);

  // A model that lacks a feature that failed is no model to go on with: the analysis would take its file for good.
  if (!cikti.hatasiz()) {
    if (!secenekler.dosyalar.empty()) std::cerr << "kovex: model kurulamadı, dosyalar yazılmadı\n";
    return BASARISIZ;
  }
  for (const std::string& dosya : secenekler.dosyalar) yaz(kurulan, dosya);
  return BASARILI;
}

}  // namespace

Calistirici kur_komutu(CLI::App& komut) {
  const auto secenekler = std::make_shared<Secenekler>();
  komut.add_option("MODEL", secenekler->model, "Model dosyası (.kovex)")->required();
  komut
      .add_option(
          "-o,--cikti", secenekler->dosyalar,
          "Yazılacak dosya, her biri için bir -o; biçimini uzantısı belirler: .step, .igs, .stl, .brep, .obj, .3mf")
      ->allow_extra_args(false)
      ->check([](const std::string& dosya) {
        if (bicim_bul(dosya)) return std::string();
        std::string uzantilar;
        for (const kovexformats::DisaBicimi& satir : kovexformats::DISA) {
          uzantilar += (uzantilar.empty() ? "" : ", ") + std::string(satir.uzanti);
        }
        return "Bilinmeyen dosya biçimi: " + dosya + " (yazılabilenler: " + uzantilar + ")";
      });
  return [secenekler] { return kur(*secenekler); };
}

}  // namespace morvel::kovex
