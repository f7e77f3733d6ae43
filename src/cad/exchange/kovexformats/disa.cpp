// Export: the choice of writer, and the formats that the kernel writes itself.
#include <BRepTools.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <StlAPI_Writer.hxx>
#include <algorithm>
#include <sstream>

#include "base/file_stamp.h"
#include "base/os/files.h"
#include "base/text.h"
#include "cad/exchange/kovexformats/ag_dosyalari.h"
#include "cad/exchange/kovexformats/gruplar.h"
#include "cad/exchange/kovexformats/kovexformats.h"
#include "cad/kernel/kovexaktarim/kovexaktarim.h"
#include "cad/kernel/kovexbase/ag_kilidi.h"
#include "cad/kernel/kovexcore/stepio/yazma.h"

namespace morvel::kovexformats {
namespace {

using namespace kovexcore;

// The 80 bytes of header text and the four of the triangle count.
constexpr std::size_t STL_BASLIK_BAYTI = 84;
// Twelve four-byte floats, for the normal and three corners, and a two-byte attribute.
constexpr std::size_t STL_UCGEN_BAYTI = 50;

void iges_yaz(const TopoDS_Shape& sekil, const fs::path& yol) {
  constexpr int BREP_KIPI = 1;  // Solids stay solids, not loose faces.
  // Declared before `kip`, so it outlives it: the kernel's parameters belong to the whole process.
  const kovexaktarim::AktarimKilidi kilit;
  // Registers the IGES parameters, so it comes before `kip` sets one of them.
  IGESControl_Controller::Init();
  const kovexaktarim::GeciciAyar kip("write.iges.brep.mode", BREP_KIPI);
  IGESControl_Writer yazici("MM", BREP_KIPI);
  if (!yazici.AddShape(sekil)) throw KovexHata("IGES aktarımı başarısız");
  yazici.ComputeModel();
  yazarken_korumali("IGES dosyası yazılamadı", [&] {
    std::ostringstream metin;
    if (!yazici.Write(metin)) throw SystemError(os::to_text(yol));
    os::write_atomic(yol, metin.view());
  });
}

/// Through memory, since the kernel aborts when its file runs out of room.
void brep_yaz(const TopoDS_Shape& sekil, const fs::path& yol) {
  // The text takes in the meshes stored on the faces too, so the lock is held until the writing is
  // over.
  const std::lock_guard kilit(ag_kilidi());
  yazarken_korumali("BREP dosyası yazılamadı", [&] {
    std::ostringstream metin;
    metin << "DBRep_DrawableShape\n";  // What the kernel's file writer starts with, and other programs look for.
    BRepTools::Write(sekil, metin);
    os::write_atomic(yol, metin.view());
  });
}

void stl_yaz(const TopoDS_Shape& sekil, const fs::path& yol, std::string_view kalite) {
  const TopoDS_Shape agli = ag_olustur(sekil, kalite);
  // The least size of a whole file: 12 triangles give 84 + 50 * 12 = 684 bytes. It holds for the
  // binary form alone, so `ASCIIMode` must stay false.
  const std::size_t boyut = STL_BASLIK_BAYTI + STL_UCGEN_BAYTI * ucgenler(agli).ucgenler.size();
  yazarken_korumali("STL dosyası yazılamadı", [&] {
    os::StagedFile dosya(yol);
    StlAPI_Writer yazici;
    yazici.ASCIIMode() = false;
    const bool yazildi = yazici.Write(agli, os::to_text(dosya.path()).c_str());
    // The kernel does not notice when its last buffer finds the disk full.
    if (!yazildi || FileStamp::require(dosya.path()).size < boyut) throw SystemError(os::to_text(yol));
    // Reached only when the kernel reported success and the size on disk is enough; a throw above
    // skips it.
    dosya.commit();
  });
}

}  // namespace

// Returns `yol` as given: the format comes from `ayar.bicim` alone, and the path's extension is
// not looked at.
fs::path disa_aktar(const TopoDS_Shape& govde, const fs::path& yol, const DisaAyari& ayar) {
  const std::string bicim = ayar.bicim.empty() ? "step" : text::lower(ayar.bicim);
  if (std::ranges::count(DISA, bicim, &DisaBicimi::bicim) == 0) {
    throw KovexHata("Desteklenmeyen dışa aktarma biçimi: {}", bicim);
  }
  // After the check of the format, so that a refused one creates no directory.
  os::make_dirs(yol.parent_path());
  if (bicim == "step") {
    step_yaz(govde, yol, ayar.ad, ayar.adlilar, ayar.yuzeyler, ayar.no, ayar.belirsizlik_mm);
  } else if (bicim == "obj") {
    os::write_atomic(yol, obj_dosyasi(gruplar(govde, ayar)));
  } else if (bicim == "3mf") {
    os::write_atomic(yol, uc_mf_dosyasi(gruplar(govde, ayar)));
  } else if (bicim == "stl") {
    // From here on the writers get one shape without the names in `ayar.adlilar`, and only this
    // one uses `kalite`.
    stl_yaz(aktarilacak_sekil(govde, ayar.yuzeyler), yol, ayar.kalite);
  } else if (bicim == "iges") {
    iges_yaz(aktarilacak_sekil(govde, ayar.yuzeyler), yol);
  } else {
    // Takes whatever `DISA` lists that has no branch above, so a format added there needs its own
    // branch or is written as BREP.
    brep_yaz(aktarilacak_sekil(govde, ayar.yuzeyler), yol);
  }
  return yol;
}

}  // namespace morvel::kovexformats
