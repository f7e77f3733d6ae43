// Excel workbooks (xlsx): `Workbook` builds and saves one, `read` takes one apart.
#pragma once

#include "formats/xlsx/address.h"
#include "formats/xlsx/reader.h"
#include "formats/xlsx/style.h"
#include "formats/xlsx/value.h"
#include "formats/xlsx/workbook.h"
