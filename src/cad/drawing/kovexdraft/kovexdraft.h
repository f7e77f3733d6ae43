// Technical drawings of a built body: a dimensioned sheet and a sheet of lists, written as PDF or DXF.
//
//     const PaftaSozlugu resim = sayfa(cikti.govde, model, {.kagit = Kagit::a4, .kesit = true});
//     pdf_yaz({&resim, 1}, "Flanş.pdf");
#pragma once

#include "cad/drawing/kovexdraft/compose/liste.h"
#include "cad/drawing/kovexdraft/compose/sayfa.h"
#include "cad/drawing/kovexdraft/output/dxf.h"
#include "cad/drawing/kovexdraft/output/pdf.h"
#include "cad/drawing/kovexdraft/views/isler.h"
