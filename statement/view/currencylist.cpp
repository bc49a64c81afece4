/*
 * Holds the program's one list of currency codes with their descriptions, built on first use and
 * searched from front to back. GetList, AddCurrency and, through GetList, GetDescription reach the
 * list by way of EnsureList, which creates it and has InitCurrencyList feed the constant table
 * below through AddCurrency. The built-in entries are therefore in place before a caller's own
 * addition is applied. AddCurrency keeps one entry per code, so the order of the list is the order
 * in which codes were first added.
 */
#include "statement/view/currencylist.h"

#include "platform/textutil.h"

#include <memory>

namespace {

// One row of the constant table. It holds plain pointers to literals rather than QString, so the
// table can be constexpr and no string is built until the list is filled.
struct TCurrencyAddition {
  // Must end in a zero unit, as a literal does: fromUtf16 gets no length and reads up to it. The
  // same holds for the description.
  const char16_t* Code;
  const char16_t* Description;
};

// The most used codes first, then every code from A to Z; the alphabetical run names the
// first seven again, which only sets their descriptions once more.
constexpr TCurrencyAddition kCurrencyAdditions[] = {
    {u"USD", u"United States Dollar"},
    {u"GBP", u"United Kingdom Pound"},
    {u"EUR", u"Euro Member Countries"},
    {u"AUD", u"Australia Dollar"},
    {u"CAD", u"Canada Dollar"},
    {u"NZD", u"New Zealand Dollar"},
    {u"BRL", u"Brazil Real"},
    {u"AED", u"United Arab Emirates Dirham"},
    {u"AFN", u"Afghanistan Afghani"},
    {u"ALL", u"Albania Lek"},
    {u"AMD", u"Armenia Dram"},
    {u"ANG", u"Netherlands Antilles Guilder"},
    {u"AOA", u"Angola Kwanza"},
    {u"ARS", u"Argentina Peso"},
    {u"AUD", u"Australia Dollar"},
    {u"AWG", u"Aruba Guilder"},
    {u"AZN", u"Azerbaijan New Manat"},
    {u"BAM", u"Bosnia and Herzegovina Convertible Marka"},
    {u"BBD", u"Barbados Dollar"},
    {u"BDT", u"Bangladesh Taka"},
    {u"BGN", u"Bulgaria Lev"},
    {u"BHD", u"Bahrain Dinar"},
    {u"BIF", u"Burundi Franc"},
    {u"BMD", u"Bermuda Dollar"},
    {u"BND", u"Brunei Darussalam Dollar"},
    {u"BOB", u"Bolivia Boliviano"},
    {u"BRL", u"Brazil Real"},
    {u"BSD", u"Bahamas Dollar"},
    {u"BTN", u"Bhutan Ngultrum"},
    {u"BWP", u"Botswana Pula"},
    {u"BYR", u"Belarus Ruble"},
    {u"BZD", u"Belize Dollar"},
    {u"CAD", u"Canada Dollar"},
    {u"CDF", u"Congo/Kinshasa Franc"},
    {u"CHF", u"Switzerland Franc"},
    {u"CLP", u"Chile Peso"},
    {u"CNY", u"China Yuan Renminbi"},
    {u"COP", u"Colombia Peso"},
    {u"CRC", u"Costa Rica Colon"},
    {u"CUC", u"Cuba Convertible Peso"},
    {u"CUP", u"Cuba Peso"},
    {u"CVE", u"Cape Verde Escudo"},
    {u"CZK", u"Czech Republic Koruna"},
    {u"DJF", u"Djibouti Franc"},
    {u"DKK", u"Denmark Krone"},
    {u"DOP", u"Dominican Republic Peso"},
    {u"DZD", u"Algeria Dinar"},
    {u"EGP", u"Egypt Pound"},
    {u"ERN", u"Eritrea Nakfa"},
    {u"ETB", u"Ethiopia Birr"},
    {u"EUR", u"Euro Member Countries"},
    {u"FJD", u"Fiji Dollar"},
    {u"FKP", u"Falkland Islands (Malvinas) Pound"},
    {u"GBP", u"United Kingdom Pound"},
    {u"GEL", u"Georgia Lari"},
    {u"GGP", u"Guernsey Pound"},
    {u"GHS", u"Ghana Cedi"},
    {u"GIP", u"Gibraltar Pound"},
    {u"GMD", u"Gambia Dalasi"},
    {u"GNF", u"Guinea Franc"},
    {u"GTQ", u"Guatemala Quetzal"},
    {u"GYD", u"Guyana Dollar"},
    {u"HKD", u"Hong Kong Dollar"},
    {u"HNL", u"Honduras Lempira"},
    {u"HRK", u"Croatia Kuna"},
    {u"HTG", u"Haiti Gourde"},
    {u"HUF", u"Hungary Forint"},
    {u"IDR", u"Indonesia Rupiah"},
    {u"ILS", u"Israel Shekel"},
    {u"IMP", u"Isle of Man Pound"},
    {u"INR", u"India Rupee"},
    {u"IQD", u"Iraq Dinar"},
    {u"IRR", u"Iran Rial"},
    {u"ISK", u"Iceland Krona"},
    {u"JEP", u"Jersey Pound"},
    {u"JMD", u"Jamaica Dollar"},
    {u"JOD", u"Jordan Dinar"},
    {u"JPY", u"Japan Yen"},
    {u"KES", u"Kenya Shilling"},
    {u"KGS", u"Kyrgyzstan Som"},
    {u"KHR", u"Cambodia Riel"},
    {u"KMF", u"Comoros Franc"},
    {u"KPW", u"Korea (North) Won"},
    {u"KRW", u"Korea (South) Won"},
    {u"KWD", u"Kuwait Dinar"},
    {u"KYD", u"Cayman Islands Dollar"},
    {u"KZT", u"Kazakhstan Tenge"},
    {u"LAK", u"Laos Kip"},
    {u"LBP", u"Lebanon Pound"},
    {u"LKR", u"Sri Lanka Rupee"},
    {u"LRD", u"Liberia Dollar"},
    {u"LSL", u"Lesotho Loti"},
    {u"LTL", u"Lithuania Litas"},
    {u"LVL", u"Latvia Lat"},
    {u"LYD", u"Libya Dinar"},
    {u"MAD", u"Morocco Dirham"},
    {u"MDL", u"Moldova Leu"},
    {u"MGA", u"Madagascar Ariary"},
    {u"MKD", u"Macedonia Denar"},
    {u"MMK", u"Myanmar (Burma) Kyat"},
    {u"MNT", u"Mongolia Tughrik"},
    {u"MOP", u"Macau Pataca"},
    {u"MRO", u"Mauritania Ouguiya"},
    {u"MUR", u"Mauritius Rupee"},
    {u"MVR", u"Maldives (Maldive Islands) Rufiyaa"},
    {u"MWK", u"Malawi Kwacha"},
    {u"MXN", u"Mexico Peso"},
    {u"MXP", u"Mexico Peso (old)"},
    {u"MYR", u"Malaysia Ringgit"},
    {u"MZN", u"Mozambique Metical"},
    {u"NAD", u"Namibia Dollar"},
    {u"NGN", u"Nigeria Naira"},
    {u"NIO", u"Nicaragua Cordoba"},
    {u"NOK", u"Norway Krone"},
    {u"NPR", u"Nepal Rupee"},
    {u"NZD", u"New Zealand Dollar"},
    {u"OMR", u"Oman Rial"},
    {u"PAB", u"Panama Balboa"},
    {u"PEN", u"Peru Nuevo Sol"},
    {u"PGK", u"Papua New Guinea Kina"},
    {u"PHP", u"Philippines Peso"},
    {u"PKR", u"Pakistan Rupee"},
    {u"PLN", u"Poland Zloty"},
    {u"PLZ", u"Poland Zloty (old)"},
    {u"PYG", u"Paraguay Guarani"},
    {u"QAR", u"Qatar Riyal"},
    {u"RON", u"Romania New Leu"},
    {u"RSD", u"Serbia Dinar"},
    {u"RUB", u"Russia Ruble"},
    {u"RWF", u"Rwanda Franc"},
    {u"SAR", u"Saudi Arabia Riyal"},
    {u"SBD", u"Solomon Islands Dollar"},
    {u"SCR", u"Seychelles Rupee"},
    {u"SDG", u"Sudan Pound"},
    {u"SEK", u"Sweden Krona"},
    {u"SGD", u"Singapore Dollar"},
    {u"SHP", u"Saint Helena Pound"},
    {u"SLL", u"Sierra Leone Leone"},
    {u"SOS", u"Somalia Shilling"},
    {u"SPL", u"Seborga Luigino"},
    {u"SRD", u"Suriname Dollar"},
    {u"STD", u"São Principe and Tome Dobra"},
    {u"SVC", u"El Salvador Colon"},
    {u"SYP", u"Syria Pound"},
    {u"SZL", u"Swaziland Lilangeni"},
    {u"THB", u"Thailand Baht"},
    {u"TJS", u"Tajikistan Somoni"},
    {u"TMT", u"Turkmenistan Manat"},
    {u"TND", u"Tunisia Dinar"},
    {u"TOP", u"Tonga Pa'anga"},
    {u"TRY", u"Turkey Lira"},
    {u"TTD", u"Trinidad and Tobago Dollar"},
    {u"TVD", u"Tuvalu Dollar"},
    {u"TWD", u"Taiwan New Dollar"},
    {u"TZS", u"Tanzania Shilling"},
    {u"UAH", u"Ukraine Hryvna"},
    {u"UGX", u"Uganda Shilling"},
    {u"USD", u"United States Dollar"},
    {u"UYU", u"Uruguay Peso"},
    {u"UZS", u"Uzbekistan Som"},
    {u"VEF", u"Venezuela Bolivar Fuerte"},
    {u"VND", u"Viet Nam Dong"},
    {u"VUV", u"Vanuatu Vatu"},
    {u"WST", u"Samoa Tala"},
    {u"XAF", u"Communauté Financière Africaine (BEAC) CFA Franc BEAC"},
    {u"XCD", u"East Caribbean Dollar"},
    {u"XDR", u"International Monetary Fund (IMF) Special Drawing Rights"},
    {u"XOF", u"Communauté Financière Africaine (BCEAO) Franc"},
    {u"XPF", u"Comptoirs Français du Pacifique (CFP) Franc"},
    {u"YER", u"Yemen Rial"},
    {u"ZAR", u"South Africa Rand"},
    {u"ZMK", u"Zambia Kwacha"},
    {u"ZWD", u"Zimbabwe Dollar"},
};

// The static sits inside a function, so it is constructed at the first call and may be used from
// the initialisers of other globals. A null pointer means the list has not been created yet; the
// caller gets a reference so that it can store the new list here.
std::unique_ptr<std::vector<TCurrencyEntry>>& CurrencyListHolder() {
  static std::unique_ptr<std::vector<TCurrencyEntry>> list;
  return list;
}

// The list exists before it is filled, so the additions of the fill find it and do not
// start another fill.
std::vector<TCurrencyEntry>& EnsureList() {
  auto& holder = CurrencyListHolder();
  if (!holder) {
    holder = std::make_unique<std::vector<TCurrencyEntry>>();
    // Calls back into this function: each AddCurrency of the fill asks for the list again and gets
    // the one stored just above, still partly filled.
    TCurrencyList::InitCurrencyList();
  }
  return *holder;
}

}  // namespace

// The reference stays good for the rest of the run, because the vector is never replaced once
// created. References and iterators to its entries do not: an AddCurrency that appends a new code
// may move them.
const std::vector<TCurrencyEntry>& TCurrencyList::GetList() { return EnsureList(); }

// Running this again adds no second copy of a code. It sets the descriptions of the table's codes
// back to the table's text and leaves other entries and the order alone.
void TCurrencyList::InitCurrencyList() {
  // Table order decides list order. The first seven rows take indexes 0 to 6, AED follows at 7 and
  // ARS reaches 13; the second AUD row then finds its entry at index 3, so AWG lands at 14. The
  // result is not sorted by code, which rules out a binary search.
  for (const auto& addition : kCurrencyAdditions)
    AddCurrency(QString::fromUtf16(addition.Code), QString::fromUtf16(addition.Description));
}

// Sets the description of a known code or appends a new entry.
void TCurrencyList::AddCurrency(const QString& code, const QString& description) {
  // Fetching the list first lets the caller win over the table. If the very first call is for USD,
  // the fill enters the built-in text, and the loop below then finds USD at index 0 and replaces
  // that text.
  auto& list = EnsureList();
  for (auto& entry : list) {
    if (AnsiSameText(entry.Code, code)) {
      // Only the description changes; the entry keeps its place and the spelling of the code it
      // was first added with.
      entry.Description = description;
      return;
    }
  }
  list.push_back({code, description});
}

// The first match is the only one, since AddCurrency compares codes with the same AnsiSameText
// before it appends.
QString TCurrencyList::GetDescription(const QString& code) {
  for (const auto& entry : GetList())
    if (AnsiSameText(entry.Code, code)) return entry.Description;
  // An unknown code gives a null QString, which isEmpty() cannot tell from an entry whose
  // description is empty.
  return QString();
}
