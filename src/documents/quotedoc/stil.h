// How the quotation looks on screen and on A4 paper. A long word wraps where it must, so that no name can push a figure
// off the page.
#pragma once

namespace morvel::quotedoc {

// Holds the whole style sheet as one constant character array, raw so that its quotes and brackets
// need no escapes; only the closing delimiter ends it. Text may break at any character, while
// `td.sayi` and `.tutar` forbid wrapping, so a figure stays on one line and the text beside it
// gives way. The print block must stay last: its rules weigh the same as the screen rules they
// replace, and the later one wins. There the sheet drops its own padding and width limit and the
// `@page` margins take over, the button disappears, and a table may split between rows but not
// within one. Segments in `.cubuk` get no width here, so the markup must set it.
inline constexpr char kStil[] = R"css(
@page{size:A4;margin:14mm 14mm 18mm}
*{box-sizing:border-box}
body{font:11.5px/1.45 Inter,-apple-system,"Segoe UI",Helvetica,Arial,sans-serif;color:#0F172A;margin:0;background:#E5E9F0;overflow-wrap:anywhere}
.sayfa{background:#fff;max-width:210mm;margin:18px auto;padding:16mm 14mm 20mm;box-shadow:0 2px 18px rgba(2,6,23,.12);position:relative}
header{display:flex;justify-content:space-between;align-items:flex-start;gap:20px;padding-bottom:12px;border-bottom:3px solid #1E40AF}
header .firma{flex:1}
header .firma h1{margin:0 0 4px;font-size:18px;letter-spacing:-.2px}
header .firma div{color:#475569;font-size:11px;white-space:pre-line}
.logo{max-height:52px;max-width:220px}
.antet{display:grid;grid-template-columns:1fr 1fr;gap:14px 24px;margin:14px 0 6px}
.etiket{font-size:10px;letter-spacing:.08em;text-transform:uppercase;color:#64748B;margin-bottom:2px}
.teklif-kutu{text-align:right}
.teklif-kutu .buyuk{font-size:26px;font-weight:700;color:#1E40AF;letter-spacing:.06em}
.meta{display:grid;grid-template-columns:auto 1fr;gap:3px 12px;font-size:11px}
.meta b{color:#334155;font-weight:600}
h2{font-size:12.5px;color:#1E40AF;margin:18px 0 6px;padding-bottom:3px;border-bottom:1px solid #CBD5E1;letter-spacing:.02em;text-transform:uppercase}
table{border-collapse:collapse;width:100%;margin-bottom:6px;font-size:11px}
th,td{border:1px solid #D9DEE6;padding:4px 7px;text-align:left;vertical-align:top}
th{background:#EAF1FB;font-weight:600;color:#0F172A}
td.sayi{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}
tr.toplam td{font-weight:700;background:#F1F5F9}
tr.vurgu td{background:#1E40AF;color:#fff}
.kv th{width:40%;background:#F8FAFC;font-weight:600}
.iki{display:grid;grid-template-columns:1fr 1fr;gap:18px}
.fiyat{display:grid;grid-template-columns:1fr auto;align-items:center;gap:16px;margin:14px 0 4px;padding:14px 18px;border:2px solid #1E40AF;border-radius:10px;background:linear-gradient(90deg,#EAF1FB,#fff)}
.fiyat .tutar{font-size:28px;font-weight:700;color:#1E40AF;font-variant-numeric:tabular-nums;white-space:nowrap}
.fiyat small{display:block;color:#475569;font-size:11px}
.cubuk{display:flex;height:14px;border-radius:7px;overflow:hidden;margin:6px 0 10px;background:#E2E8F0}
.cubuk span{display:block;height:100%}
.nokta{display:inline-block;width:9px;height:9px;border-radius:3px;margin-right:6px;vertical-align:-1px}
.imza{display:grid;grid-template-columns:1fr 1fr;gap:40px;margin-top:34px}
.imza div{border-top:1px solid #0F172A;padding-top:6px;font-size:11px;color:#475569}
.uyari{color:#B45309;background:#FEF3C7;border:1px solid #FCD34D;padding:5px 9px;border-radius:6px;font-size:11px}
footer{margin-top:22px;padding-top:8px;border-top:1px solid #CBD5E1;display:flex;justify-content:space-between;color:#64748B;font-size:10px}
.yazdir{position:fixed;top:14px;right:14px;background:#1E40AF;color:#fff;border:0;border-radius:8px;padding:9px 16px;font-weight:600;cursor:pointer;box-shadow:0 2px 10px rgba(30,64,175,.35)}
@media print{body{background:#fff} .sayfa{box-shadow:none;margin:0;padding:0;max-width:none} .yazdir{display:none} h2{page-break-after:avoid} table{page-break-inside:auto} tr{page-break-inside:avoid}}
)css";

}  // namespace morvel::quotedoc
