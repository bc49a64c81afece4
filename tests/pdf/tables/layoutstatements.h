#pragma once
// The generated PDF statements of the road tests, by the script beside them in data/ that
// makes each with its expected transactions. The parse (statementroad_test), the quiet
// command line and the window (pdfload_test) each read every one, through both libraries.

namespace layoutstatements {

// make_statements.py
inline constexpr const char* kGenerated[] = {
    "withdrawals-deposits-balance",
    "deposits-and-checks-sections",
    "card-cr-amounts",
    "december-january-no-years",
    "two-line-descriptions",
    "multi-page-header-repeated",
    "no-header-line",
    "rotated-page-statement",
    "french-debit-credit-continental",
    "spanish-amount-balance-continental",
    "dutch-dashed-dates-continental",
    "leap-february-no-years",
    "uk-statement-date-day-month",
    "debit-credit-wrapped-descriptions",
    "unsigned-amounts-running-balance",
    "balance-grid-and-summary-lines",
    "card-exchange-and-subtotal-lines",
    "post-date-value-date",
    "ruled-table-across-pages",
    "ruled-debit-credit-page-totals",
    "ruled-unsigned-balance-across-pages",
    "ruled-small-font-on-bottom-rule",
    "landscape-page-statement",
    "german-giro-continental",
    "italian-dare-avere-continental",
    "polish-iso-dates-continental",
    "portuguese-debito-credito-continental",
    "russian-dotted-dates-cyrillic",
    "ukrainian-balance-cyrillic",
    "notice-under-last-row",
    "ruled-cropped-last-row-after-footer",
    "ruled-embedded-font-row-text-objects",
    "ruled-debits-printed-lower",
    "ruled-type0-identity-h",
    "ruled-type0-debit-credit-row-objects",
};

// make_layout_statements.py
inline constexpr const char* kTableLayouts[] = {
    "minus-sign-debits-english",    "minus-sign-debits-german",       "sign-column-dr-cr",
    "sign-column-d-c-letters",      "sign-column-af-bij-dutch",       "card-trailing-c-d-letters",
    "card-cr-dr-suffixes",          "card-payments-printed-negative", "card-word-in-rows-current-account",
    "card-word-inside-title-word",  "year-end-period-english",        "year-end-period-french",
    "titles-spanish-cargos-abonos", "titles-currency-english",        "titles-currency-french",
};

// make_layout_statements_rows.py
inline constexpr const char* kRowLayouts[] = {
    "titles-norwegian-ut-inn",          "titles-norwegian-ut-av-konto", "titles-finnish-signed-loppusaldo",
    "titles-finnish-pano-otto",         "titles-swiss-belastung-chf",   "two-line-titles-spanish",
    "two-line-titles-english",          "two-line-titles-german",       "date-column-last-english",
    "date-column-last-french",          "not-transactions-english",     "not-transactions-german",
    "dated-second-line-english",        "dated-second-line-finnish",    "rows-at-page-top-to",
    "card-holder-sections-and-details", "description-ending-in-a-date", "description-ending-in-an-iso-date",
    "ligatures-in-descriptions",        "extracted-text-english",       "extracted-text-french",
};

// make_layout_statements_signs.py: signs, balances, values and years from what the page prints
inline constexpr const char* kSignLayouts[] = {
    "sign-word-before-amount-french",
    "sign-word-before-amount-english",
    "sign-word-before-amount-german",
    "marker-cr-dr-current-account",
    "marker-glued-rupee-lakh",
    "card-negative-payment-german",
    "card-negative-abonos-spanish",
    "card-negative-credit-french",
    "card-markers-glued-english",
    "unsigned-balance-french",
    "unsigned-balance-german",
    "unsigned-balance-spanish",
    "balance-breaking-line-english",
    "balance-breaking-line-german",
    "amount-narrow-space-euro-french",
    "amount-apostrophe-swiss",
    "amount-rupee-lakh",
    "amount-glued-code-german",
    "year-period-spanish",
    "year-period-french",
    "year-period-portuguese",
    "year-period-dutch",
    "year-period-italian",
    "year-statement-date-box",
    "balance-each-page-english",
    "balance-each-page-german",
    "date-with-time-english",
    "date-with-time-italian",
    "date-with-time-german",
    "date-dashed-month-english",
    "date-day-month-word-english",
    "date-day-month-word-french",
};

// make_layout_statements_banks.py: statements printed the way further banks print them
// (more languages and title wordings, other column orders, fonts, rules, amount shapes,
// periods in words, balance lines and page breaks)
inline constexpr const char* kBankLayouts[] = {
    "banks-titles-swedish",
    "banks-titles-polish",
    "banks-titles-italian",
    "banks-titles-portuguese",
    "banks-titles-russian",
    "banks-titles-ukrainian",
    "banks-wording-paid-out-in",
    "banks-wording-money-out-in",
    "banks-wording-soll-haben",
    "banks-wording-italian-causale",
    "banks-wording-polish-tytul",
    "banks-wording-french-date-valeur",
    "banks-wording-spanish-fecha-valor",
    "banks-order-description-first",
    "banks-order-credits-before-debits",
    "banks-order-amount-before-text",
    "banks-font-courier-tight",
    "banks-font-times-wide",
    "banks-font-mono-grid",
    "banks-shape-parentheses",
    "banks-shape-trailing-minus",
    "banks-shape-letter-after-amount",
    "banks-shape-euro-sign",
    "banks-year-words-card",
    "banks-year-words-french",
    "banks-year-across-year-end",
    "banks-brought-carried-forward",
    "banks-balance-rows-spanish",
    "banks-balance-rows-italian",
    "banks-three-line-descriptions",
    "banks-page-break-no-header",
    "banks-page-break-card",
    "banks-card-swedish",
    "banks-card-polish",
    "banks-card-italian",
    "banks-seven-columns-landscape",
    "banks-currency-column",
    "banks-shape-plus-minus-glued",
    "banks-year-italian-no-years",
    "banks-card-russian",
    "banks-titles-left-over-right-amounts",
    "banks-dates-unpadded",
    "banks-shape-trailing-minus-english",
    "banks-amount-on-last-line",
    "banks-summary-box-beside-table",
    "banks-summary-box-beside-table-times",
};

// Files that hold the statements of two accounts: make_layout_statements_signs.py, then
// make_layout_statements_banks.py
inline constexpr const char* kTwoAccountFiles[] = {
    "two-accounts-checking-savings-english",
    "two-accounts-giro-card-german",
    "two-accounts-corriente-ahorro-spanish",
    "banks-two-accounts-french",
};

}  // namespace layoutstatements
