// The header words of customers' lists, in Turkish, English, German and French.
#include "intake/otomatik/sozluk.h"

#include "base/regex.h"
#include "base/text.h"

namespace morvel::otomatik {
namespace {

// Holds the words by which a sheet's columns and title labels are recognised, and the function
// that brings a text into the form in which they are compared. The lists are written as customers
// spell them and pass through `normal` once, when their accessor is first called; later calls
// return the same constant object, so references to it stay valid. A header must go through
// `normal` as well before it is compared, or capitals, accents and slashes would keep equal words
// apart. The order of fields and words is kept, because it settles ties.
Sozcukler normal_bicimleri(Sozcukler sozcukler) {
  for (std::string& sozcuk : sozcukler) sozcuk = normal(sozcuk);
  return sozcukler;
}

// Only the words are normalised. `alan` stays as written, because it is a key that the guess looks
// up exactly, such as "net_kg" in its confidence sum. Words that become equal, such as "référence"
// and "reference", both stay in the list.
Sozluk normal_sozluk(Sozluk sozluk) {
  for (AlanSozcukleri& girdi : sozluk) girdi.sozcukler = normal_bicimleri(std::move(girdi.sozcukler));
  return sozluk;
}

}  // namespace

std::string normal(std::string_view metin) {
  static const Regex BOSLUK(R"(\s+)");
  // Padding the slash makes "Make/Buy" and "make / buy" meet. The latter has double blanks for a
  // moment, which is why blanks are collapsed last.
  const std::string kucuk = text::lower(text::trim(text::replace(metin, "/", " / ")));
  // The colon goes before the inner trim, so that "Rev. :" also loses the blank in front of it and
  // ends as "rev.". Dots are kept, hence the entries for both "rev" and "rev.".
  return BOSLUK.replace(text::strip_marks(text::trim(text::trim_right(kucuk, ":"))), " ");
}

// clang-format off
const Sozluk& esanlam() {
  // The field names become the keys of the guess's column map and of the draft's "kolonlar", so
  // renaming one here also means changing the code that looks it up. Stripping marks turns "ü"
  // into "u", not "ue", so spellings such as "uebergeordnet" need entries of their own.
  static const Sozluk ESANLAM = normal_sozluk({
      {"seviye", {"level", "stufe", "ebene", "stf", "lvl", "seviye", "kademe", "tier", "niveau", "hierarchy",
                  "struktur", "indent", "depth"}},
      {"ebeveyn", {"parent", "parent part", "parent pn", "assy pn", "assembly pn", "parent assembly", "übergeordnet",
                   "uebergeordnet", "ebeveyn", "üst parça", "ust parca", "next higher", "nha", "baugruppe"}},
      {"kategori", {"make or buy", "make/buy", "source (make/buy)", "source", "type", "typ", "category", "kategorie",
                    "artikelkategorie", "tür", "tip", "kind", "procurement", "beschaffung", "item type", "part type",
                    "class"}},
      {"objekt_id", {"objektid", "object id", "part no", "part number", "partno", "item number", "artikelnummer",
                     "artikel", "artikel nr", "teilenummer", "teil nr", "sachnummer", "materialnummer",
                     "material no", "material number", "ident", "identnummer", "parça no", "parça numarası",
                     "malzeme no", "malzeme kodu", "stok kodu", "kod", "code", "component", "number", "item no",
                     "p/n", "référence", "reference", "ref", "pn", "part"}},
      {"ad", {"description", "açıklama", "benennung", "bezeichnung", "tanım", "name", "ad", "parça adı",
              "malzeme adı", "designation", "désignation", "title", "text", "libellé"}},
      {"miktar", {"qty", "quantity", "menge", "miktar", "adet", "qté", "quantité", "anzahl", "stückzahl", "stk",
                  "count", "qty per", "qty per parent", "menge pro", "qty per unit"}},
      {"birim", {"unit", "einheit", "me", "um", "birim", "uom", "unité", "unit of measure", "mengeneinheit", "wu"}},
      {"pos", {"pos", "pos.", "item", "position", "poz", "poz no", "pos no", "pos-nr", "z.item", "find no", "find",
               "rep", "rep.", "repère", "line", "seq"}},
      {"rev", {"item rev", "rev", "rev.", "revision", "änderung", "aenderung", "index", "indice", "revizyon",
               "version", "vers"}},
      {"cizim_rev", {"model rev", "drawing rev", "zeichnungsrevision", "zeichnungs rev", "çizim rev", "dwg rev"}},
      {"net_kg", {"weight", "gewicht", "masse", "masse unit", "masse unit. (kg)", "kg", "ağırlık", "net w",
                  "net weight", "nettogewicht", "nettog", "masse kg/stk", "kg/stk", "unit weight", "weight each",
                  "unit mass", "mass"}},
      {"malzeme", {"material", "werkstoff", "malzeme", "matière", "matière / norme", "matiere", "grade", "qualität",
                   "quality", "mat.", "werkstoff/material", "malzeme kalitesi", "material grade"}},
      {"kaplama", {"coating", "oberfläche", "surface", "besch", "besch.", "kaplama", "finish", "finition",
                   "finition / traitement", "yüzey", "treatment"}},
      {"cizim_no", {"drawing", "drawing number", "drawing no", "zeichnung", "zeichnungsnummer", "zeichnungs nr",
                    "çizim", "çizim no", "dwg", "dwg no", "resim no"}},
      {"dokumanlar", {"dokumente", "documents", "docs", "belge", "belgeler", "document"}},
      {"norm", {"size", "abmessung", "dimension", "dimensions", "norm", "standard", "größe", "groesse", "ölçü",
                "ebat", "size / dimensions", "spec", "specification"}},
      {"not1", {"note", "notes", "bemerkung", "remark", "açıklama 2", "positionstext", "item text", "comment", "not"}},
  });
  return ESANLAM;
}

const Sozcukler& yok_say() {
  // "supplier pn" holds "pn", a word of objekt_id, and "line mass" holds "mass", a word of net_kg,
  // although that field is meant for the weight of one piece.
  static const Sozcukler YOK_SAY = normal_bicimleri({
      "top item", "indented view", "extended cost", "unit cost", "scrap", "changed", "where used", "pkg qty",
      "pkg price", "supplier pn", "supplier part", "lead time", "price", "cost", "fournisseur", "lieferant",
      "masse ligne", "masse totale", "total weight", "kg/total", "line mass"});
  return YOK_SAY;
}

const Sozluk& kok_etiket() {
  // Kept apart from the column words because a label can mean something else above the header:
  // "material" names the root's objekt_id here, but the malzeme field as a column.
  static const Sozluk KOK_ETIKET = normal_sozluk({
      {"objekt_id", {"artikelnummer", "item number", "part number", "sachnummer", "référence", "reference",
                     "parça no", "material"}},
      {"rev", {"artikel-revision", "item-revision", "revision", "index", "indice", "rev"}},
      {"ad", {"bezeichnung", "description", "benennung", "ensemble", "assembly", "açıklama", "ürün"}},
      {"cizim_no", {"zeichnungsnummer", "drawing number", "çizim no"}},
  });
  return KOK_ETIKET;
}
// clang-format on

}  // namespace morvel::otomatik
