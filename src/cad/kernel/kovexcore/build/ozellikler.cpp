// A new feature or job is one row here.
#include "cad/kernel/kovexcore/build/ozellikler.h"

#include <algorithm>

#include "cad/kernel/kovexcore/assembly/girisim.h"
#include "cad/kernel/kovexcore/assembly/parca.h"
#include "cad/kernel/kovexcore/features/features.h"
#include "cad/kernel/kovexcore/frame/frame.h"
#include "cad/kernel/kovexcore/holes/delik.h"
#include "cad/kernel/kovexcore/holes/standart.h"
#include "cad/kernel/kovexcore/sheet/flans.h"
#include "cad/kernel/kovexcore/sheet/sac.h"
#include "cad/kernel/kovexcore/sheet/saccevir.h"
#include "cad/kernel/kovexcore/solid/coklu.h"
#include "cad/kernel/kovexcore/solid/dondurme.h"
#include "cad/kernel/kovexcore/solid/ekstruzyon.h"
#include "cad/kernel/kovexcore/stepio/cozumleme.h"
#include "cad/kernel/kovexcore/stepio/stepio.h"

namespace morvel::kovexcore {
namespace {

// Ties the "tur" of a record to the function that builds it. The view must point to text that
// outlives the table, as the literals below do.
struct OzellikKaydi {
  std::string_view tur;
  Ozellik ozellik;
};

// Each name may stand here once, since the search stops at the first match and a second row would
// never be reached.
constexpr OzellikKaydi OZELLIKLER[] = {
    {"ekstruzyon", ekstruzyon},
    {"dondurme", dondurme},
    {"delik", delik},
    {"standart", standart},
    {"step", step},
    {"radyus", radyus},
    {"pah", pah},
    {"egim", egim},
    {"kabuk", kabuk},
    {"federe", federe},
    {"desen", desen},
    {"tasi", tasi},
    {"olcek", olcek},
    {"supurme", supurme},
    {"loft", loft},
    {"helis", helis},
    {"yuzey", yuzey},
    {"kalinlastir", kalinlastir},
    {"yuzeykes", yuzeykes},
    {"iskelet", iskelet},
    {"takviye", takviye},
    {"kapak", kapak},
    {"kaynak", kaynak},
    {"sac", sac},
    {"flans", flans},
    {"kivirma", kivirma},
    {"kademe", kademe},
    {"saccevir", saccevir},
    {"parca", parca},
};

}  // namespace

// Compares the names exactly, row by row. The build turns a null result into an error record for
// that feature, so an unknown kind does not stop the others.
Ozellik ozellik_bul(std::string_view tur) {
  const auto kayit = std::ranges::find(OZELLIKLER, tur, &OzellikKaydi::tur);
  return kayit == std::end(OZELLIKLER) ? nullptr : kayit->ozellik;
}

// "radyus", "pah" and "step" are names in both tables but lead to different functions: here to the
// worker's side, above to the feature that the build calls. The two must not be swapped.
IsTablosu isci_isleri() {
  return {
      {"radyus", radyus_ic}, {"pah", pah_ic}, {"coklu", coklu_iscide}, {"girisim", girisim_isi}, {"step", step_isi},
  };
}

}  // namespace morvel::kovexcore
