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
    "description-continued-next-page",  "titles-swiss-belastung-gutschrift",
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

// make_layout_statements_headers.py: tables read by their column titles (a running balance
// without an amount column, a card bill's payment and purchase blocks with two dates each,
// titles over two lines in the program's languages)
inline constexpr const char* kHeaderLayouts[] = {
    "balance-only-english",
    "balance-only-brought-forward-english",
    "balance-only-german",
    "balance-only-french",
    "balance-only-spanish",
    "balance-only-italian-text-first",
    "balance-only-polish",
    "card-blocks-english",
    "card-blocks-english-posted-first",
    "card-blocks-german",
    "card-blocks-spanish",
    "card-blocks-spanish-value-date",
    "card-blocks-french",
    "card-blocks-italian",
    "two-line-titles-french",
    "two-line-titles-italian",
    "two-line-titles-polish",
    "two-line-titles-portuguese",
    "two-line-titles-russian",
    "two-line-titles-ukrainian-group",
    "two-line-titles-canadian",
    "two-line-titles-spanish-group",
    "two-line-titles-german-group",
    "value-date-title-alone-french",
};

// make_layout_statements_signs.py: files that hold the statements of two accounts
inline constexpr const char* kTwoAccountFiles[] = {
    "two-accounts-checking-savings-english",
    "two-accounts-giro-card-german",
    "two-accounts-corriente-ahorro-spanish",
};

// make_layout_statements_values.py: dates with month abbreviations of the program's languages,
// days and months without a year under what the statement prints of its year, the December
// rows of a January statement, Swiss statements whose first dates read either way round,
// descriptions that go on at the top of the next page
inline constexpr const char* kValueLayouts[] = {
    "date-dashed-month-german",
    "date-dashed-month-portuguese",
    "date-dashed-month-spanish",
    "date-dashed-month-italian",
    "date-dashed-month-polish",
    "date-dashed-month-russian",
    "date-day-month-dotted-period-german",
    "date-day-month-dotted-swiss-amounts",
    "date-day-month-dotted-statement-date-polish",
    "date-day-month-dotted-balance-line-german",
    "date-day-month-word-dotted-german",
    "date-day-month-word-dotted-italian",
    "date-day-month-word-dashed-portuguese",
    "year-end-day-month-dotted-german",
    "year-end-day-month-word-french",
    "year-end-day-month-dotted-russian",
    "year-statement-date-box-russian",
    "year-statement-date-box-german",
    "year-statement-date-box-spanish",
    "swiss-belastung-gutschrift-day-first",
    "swiss-betrag-saldo-day-first",
    "swiss-belastung-gutschrift-period",
    "description-continued-next-page-english",
    "description-continued-next-page-german",
    "description-continued-next-page-french",
};

}  // namespace layoutstatements
