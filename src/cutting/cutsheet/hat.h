// The outline check of each cutting file before it is saved, as rows of the cutting check.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cutting/cutverify/satir.h"
#include "formats/dxffile/dxffile.h"

namespace morvel::cutsheet {

/// Where a file's pieces name no part, as a flat pattern's does not: the part that it holds.
struct HatParcasi {
  std::string_view objekt_id;
  double kalinlik = 0;
  std::string_view kalite;
};

/// A row on a piece of a group as tags name it: "3 S235JR".
cutverify::KontrolSatiri etiketli_satir(cutverify::Seviye seviye, std::string_view grup, std::optional<int> levha,
                                        std::string objekt_id, std::string kontrol, std::string aciklama);

/// One error row "DXF KONTUR" for each fault of a piece's cut. A file that has one is not to be cut, and the paths of
/// the parts that fail are taken off its cutting layers (`hatdenetim::kesimden_al`).
cutverify::Satirlar hatlari_denetle(dxffile::Document& doc, const std::optional<HatParcasi>& parca = {});
/// The same for several files at once, all their pieces side by side, with the part of each where it has one.
std::vector<cutverify::Satirlar> hatlari_denetle(std::span<dxffile::Document* const> dosyalar,
                                                 std::span<const std::optional<HatParcasi>> parcalar = {});

/// The rows of `ekler` on parts of which `satirlar` holds no row of the outline check yet, so that a part that two
/// files show, as the file of its group and the file of all groups do, is named once.
void yeni_parcalarinkini_ekle(cutverify::Satirlar& satirlar, cutverify::Satirlar ekler);

}  // namespace morvel::cutsheet
