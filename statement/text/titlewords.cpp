/*
 * Holds the titles that statements print over their columns and balance rows, in many languages,
 * and hands them out as quoted, comma-joined texts by list, by group of lists or by role. One
 * constexpr table is the source of all of it: compile-time templates pick the rows of a list, role
 * or group, write their joined text into static storage and write the matching phrases beside it.
 * On the first request, each accessor that returns such a text wraps the stored units in QStrings
 * without copying them and registers each phrase table with TMatchHelper under its text. The
 * strings then stay in function-local statics, and callers get references to them. Text and
 * phrases of one list come from the same row selection, so phrase number p belongs to the title at
 * position p of the text.
 */
#include "statement/text/titlewords.h"

#include "statement/text/matchhelper.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using R = TTitleRole;
using L = TTitleList;

// Rows of one list stand together and in the order that list is matched in; a title of two
// lists stands in both. Repeats inside a list are kept: they are harmless, and the readers
// that take a list's first phrases count them.
constexpr TTitleWord kTitleWords[] = {
    // Date
    {R::Date, "en", u"DATE", L::Date},
    {R::Date, "de", u"DATUM", L::Date},
    {R::Date, "en", u"POST", L::Date},
    {R::Date, "en", u"TRANS", L::Date},
    {R::Date, "es", u"DIA", L::Date},
    {R::Date, "pt", u"Data Mov", L::Date},
    {R::Date, "pt", u"Data do", L::Date},
    {R::Date, "en", u"DATE OF TRANSACTION", L::Date},
    {R::BookingDate, "en", u"POST DATE", L::Date},
    {R::Date, "en", u"EFF DATE", L::Date},
    {R::Date, "en", u"DATE OF", L::Date},
    {R::Date, "en", u"DATE OF TRANSACTION", L::Date},
    {R::BookingDate, "sv", u"OKFDATUM", L::Date},
    {R::Date, "en", u"COMPLETIONTIME", L::Date},
    {R::Date, "en", u"MMDD", L::Date},
    {R::Date, "en", u"MMJJ", L::Date},
    {R::Date, "en", u"TRANSACTION DATE", L::Date},
    {R::BookingDate, "en", u"POSTING DATE", L::Date},
    {R::Date, "en", u"DATE OF TRANSACTION", L::Date},
    {R::Date, "en", u"TRANSACTION DATE", L::Date},
    {R::BookingDate, "en", u"ENTRY DATE", L::Date},
    {R::ValueDate, "en", u"VALUEDATE", L::Date},
    {R::BookingDate, "sv", u"OKFDATUM", L::Date},
    {R::BookingDate, "pt", u"Dt balancete", L::Date},
    {R::Date, "pt", u"Dt. movimento", L::Date},
    {R::Date, "it", u"DATA", L::Date},
    {R::Date, "fr", u"DATE DE L'OPÉRATION", L::Date},
    {R::BookingDate, "fr", u"DATE D'INSCRIPTION", L::Date},
    {R::BookingDate, "en", u"POSTED", L::Date},
    {R::Date, "fr", u"DATEDE", L::Date},
    {R::Date, "en", u"EFFECTIVE", L::Date},
    {R::Date, "en", u"TRANS DATE", L::Date},
    {R::BookingDate, "sv", u"OKFDATUM", L::Date},
    {R::Date, "ru", u"Дата", L::Date},
    {R::Date, "ja", u"日付", L::Date},
    {R::Date, "en", u"TXN DATE", L::Date},
    {R::BookingDate, "sv", u"BOKFDATUM", L::Date},
    {R::Date, "es", u"FECHA", L::Date},
    {R::BookingDate, "sv", u"OKFDATUM", L::Date},
    {R::Date, "en", u"EFF DATE", L::Date},
    {R::Date, "en", u"DATE PAID", L::Date},
    {R::Date, "en", u"TRANSMMDD", L::Date},
    {R::Date, "en", u"RECEIVED BY US", L::Date},
    {R::Date, "en", u"DUE DATE", L::Date},
    {R::BookingDate, "pt", u"Dt. Contábil", L::Date},
    {R::BookingDate, "en", u"DATE POSTED", L::Date},
    {R::BookingDate, "de", u"Buchungsdatum", L::Date},
    {R::ValueDate, "de", u"Valutadatum", L::Date},
    {R::ValueDate, "en", u"VALUATIONDATE", L::Date},
    {R::Date, "es", u"FECHAPROC", L::Date},
    {R::ValueDate, "es", u"FECHAVALOR", L::Date},
    {R::Date, "es", u"FECHATRANS", L::Date},
    {R::BookingDate, "es", u"FECHAENTRADA", L::Date},
    {R::Date, "en", u"COMPLETIONTIME", L::Date},
    {R::Date, "en", u"MMJJ", L::Date},
    {R::Date, "en", u"MMDD", L::Date},
    {R::Date, "en", u"CHKDATE", L::Date},
    {R::Date, "en", u"TRANSA_DATE", L::Date},
    // DateShort
    {R::Date, "en", u"DATE", L::DateShort},
    {R::Date, "de", u"DATUM", L::DateShort},
    {R::Date, "es", u"DIA", L::DateShort},
    {R::Date, "pt", u"Data Mov", L::DateShort},
    {R::Date, "pt", u"Data do", L::DateShort},
    {R::Date, "pt", u"data", L::DateShort},
    {R::Date, "fr", u"DATE DE", L::DateShort},
    {R::BookingDate, "sv", u"BOKFDATUM", L::DateShort},
    {R::BookingDate, "sv", u"OKFDATUM", L::DateShort},
    {R::Date, "en", u"EFF", L::DateShort},
    {R::Date, "en", u"TRANS", L::DateShort},
    {R::Date, "es", u"FECHA", L::DateShort},
    {R::Date, "en", u"MMDD", L::DateShort},
    {R::Date, "en", u"EFFECT", L::DateShort},
    {R::Date, "en", u"Txn", L::DateShort},
    {R::BookingDate, "pt", u"DtContábil", L::DateShort},
    {R::Date, "en", u"COMPLETIONTIME", L::DateShort},
    {R::Date, "en", u"MMJJ", L::DateShort},
    // DateAlt
    {R::Date, "en", u"DATE", L::DateAlt},
    {R::Date, "de", u"DATUM", L::DateAlt},
    {R::Date, "es", u"DIA", L::DateAlt},
    {R::Date, "pt", u"Data Mov", L::DateAlt},
    {R::Date, "pt", u"Data do", L::DateAlt},
    {R::Date, "fr", u"DATE DE", L::DateAlt},
    {R::BookingDate, "sv", u"BOKFDATUM", L::DateAlt},
    {R::BookingDate, "sv", u"OKFDATUM", L::DateAlt},
    {R::Date, "en", u"TRANSACTION DATE", L::DateAlt},
    {R::ValueDate, "it", u"Data Valuta", L::DateAlt},
    {R::Date, "es", u"FECHA", L::DateAlt},
    {R::Date, "en", u"MMDD", L::DateAlt},
    {R::Date, "id", u"TANGGAL", L::DateAlt},
    {R::BookingDate, "de", u"Buchungsdatum", L::DateAlt},
    {R::ValueDate, "de", u"Valutadatum", L::DateAlt},
    {R::Date, "en", u"COMPLETIONTIME", L::DateAlt},
    // Credit
    {R::Credit, "en", u"PAYMENTS", L::Credit},
    {R::Credit, "en", u"CREDIT", L::Credit},
    {R::Credit, "en", u"DEPOSIT", L::Credit},
    {R::Credit, "en", u"MONEY IN", L::Credit},
    {R::Credit, "en", u"ADDED", L::Credit},
    {R::Credit, "en", u"ADDITION", L::Credit},
    {R::Credit, "en", u"TO YOUR", L::Credit},
    {R::Credit, "en", u"RECEIPT", L::Credit},
    {R::Credit, "fr", u"Dépôt", L::Credit},
    {R::Credit, "en", u"PAID IN", L::Credit},
    {R::Credit, "pt", u"CRÉDITO", L::Credit},
    {R::Credit, "en-ca", u"DepositsCredits", L::Credit},
    {R::Credit, "en", u"DEPOSIT CREDIT", L::Credit},
    {R::Credit, "pt", u"entrada", L::Credit},
    {R::Credit, "pt", u"créditos", L::Credit},
    {R::Credit, "fr", u"Crédit", L::Credit},
    {R::Credit, "fr", u"CRÉDIT", L::Credit},
    {R::Credit, "es", u"ABONOS", L::Credit},
    {R::Credit, "en", u"CREDIT AMOUNT", L::Credit},
    {R::Credit, "it", u"ENTRATE", L::Credit},
    {R::Credit, "en", u"CREDITS", L::Credit},
    {R::Credit, "es", u"MONTO DEL DEPOSITO", L::Credit},
    {R::Credit, "en-ca", u"DEPOSIT/CREDIT", L::Credit},
    {R::Credit, "fr", u"Dépôt", L::Credit},
    {R::Credit, "pt", u"entradas", L::Credit},
    {R::Credit, "es", u"ABONOS", L::Credit},
    {R::Credit, "en", u"RECEIPT", L::Credit},
    {R::Credit, "de", u"Kredit", L::Credit},
    {R::Credit, "es", u"CRŽDITO", L::Credit},
    {R::Credit, "es", u"CR_DITO", L::Credit},
    {R::Credit, "es", u"CRDITO", L::Credit},
    {R::Credit, "en", u"Credit Amount", L::Credit},
    {R::Credit, "en", u"Amount credit", L::Credit},
    {R::Credit, "en", u"paid in", L::Credit},
    {R::Credit, "en", u"money in", L::Credit},
    {R::Credit, "en", u"Deposit", L::Credit},
    {R::Credit, "ru", u"Приход", L::Credit},
    {R::Credit, "en", u"amount added", L::Credit},
    {R::Credit, "pt", u"CRÉDITO", L::Credit},
    {R::Credit, "en", u"AMOUNTADDED", L::Credit},
    // Debit
    {R::Debit, "en", u"CHARGES", L::Debit},
    {R::Debit, "en", u"DEBIT", L::Debit},
    {R::Debit, "en", u"WITHDRAWAL", L::Debit},
    {R::Debit, "en", u"WTHDRAWAL", L::Debit},
    {R::Debit, "en", u"WITHDRAWN", L::Debit},
    {R::Debit, "en", u"MONEY OUT", L::Debit},
    {R::Debit, "en", u"SUBTRACT", L::Debit},
    {R::Debit, "en", u"FROM YOUR", L::Debit},
    {R::Debit, "en", u"PAYMENT", L::Debit},
    {R::Debit, "fr", u"Retrait", L::Debit},
    {R::Debit, "en", u"PAID OUT", L::Debit},
    {R::Debit, "en", u"Subtractions", L::Debit},
    {R::Debit, "fr", u"DÉBIT", L::Debit},
    {R::Debit, "en-ca", u"ChequesDebits", L::Debit},
    {R::Debit, "en-ca", u"CHEQUE DEBIT", L::Debit},
    {R::Debit, "pt", u"saídas", L::Debit},
    {R::Debit, "pt", u"débitos", L::Debit},
    {R::Debit, "fr", u"Débit", L::Debit},
    {R::Debit, "es", u"CARGOS", L::Debit},
    {R::Debit, "en", u"DEBIT AMOUNT", L::Debit},
    {R::Debit, "it", u"USCITE", L::Debit},
    {R::Debit, "en", u"DEBITS", L::Debit},
    {R::Debit, "es", u"MONTO DEL RETIRO", L::Debit},
    {R::Debit, "es", u"RETIRO", L::Debit},
    {R::Debit, "en-ca", u"CHEQUE/DEBIT", L::Debit},
    {R::Debit, "es", u"DŽBITO", L::Debit},
    {R::Debit, "es", u"D_BITO", L::Debit},
    {R::Debit, "es", u"DBITO", L::Debit},
    {R::Debit, "en", u"AMOUNT DEBIT", L::Debit},
    {R::Debit, "de", u"Zahlung", L::Debit},
    {R::Debit, "de", u"zurücktreten", L::Debit},
    {R::Debit, "ru", u"Расход", L::Debit},
    {R::Debit, "de", u"soll", L::Debit},
    {R::Debit, "de", u"Ausgabe", L::Debit},
    {R::Debit, "en", u"subtract", L::Debit},
    {R::Debit, "ja", u"支払総額", L::Debit},
    {R::Debit, "pt", u"DÉBITO", L::Debit},
    {R::Debit, "en", u"EXPENSE", L::Debit},
    {R::Debit, "pt", u"saídas", L::Debit},
    {R::Debit, "es", u"CARGOS", L::Debit},
    {R::Debit, "en", u"DISBURSEMENT", L::Debit},
    {R::Debit, "en", u"AMOUNTSUBTRACTED", L::Debit},
    // Amount
    {R::Amount, "en", u"AMOUNT", L::Amount},
    {R::Amount, "af", u"transaksiebedrag", L::Amount},
    {R::Amount, "pt", u"Valor", L::Amount},
    {R::Amount, "nl", u"Bedrag", L::Amount},
    {R::Amount, "fr", u"MONTANT", L::Amount},
    {R::Amount, "en", u"TRANSACTION AMOUNT", L::Amount},
    {R::Amount, "sv", u"BELOPP", L::Amount},
    {R::Amount, "cs", u"Připsáno", L::Amount},
    {R::Amount, "es", u"Cantidad", L::Amount},
    {R::Amount, "en", u"TRANS AMOUNT", L::Amount},
    {R::Amount, "es", u"IMPORTE", L::Amount},
    {R::Amount, "fr", u"MONTANT", L::Amount},
    {R::Amount, "de", u"menge", L::Amount},
    {R::Amount, "de", u"wert", L::Amount},
    {R::Amount, "en", u"net", L::Amount},
    {R::Amount, "id", u"MUTASI", L::Amount},
    {R::Amount, "zh", u"量", L::Amount},
    {R::Amount, "de", u"Betrag", L::Amount},
    {R::Amount, "en", u"USD", L::Amount},
    {R::Amount, "pt", u"Movimento", L::Amount},
    {R::Amount, "en", u"MERCHANT CURRENCY", L::Amount},
    {R::Amount, "hu", u"Összeg", L::Amount},
    // Check
    {R::Check, "en", u"CHECK", L::Check},
    {R::Check, "en-ca", u"CHEQUE", L::Check},
    {R::Check, "en", u"SERIAL NO", L::Check},
    {R::Check, "en", u"SERIAL", L::Check},
    {R::Check, "en", u"SERIAL NO", L::Check},
    {R::Check, "pt", u"Nr. Doc.", L::Check},
    {R::Check, "en", u"NUMBER", L::Check},
    {R::Check, "en", u"CHECK NO.", L::Check},
    {R::Check, "en", u"CHECK NUMBER", L::Check},
    {R::Check, "en", u"chkref", L::Check},
    {R::Check, "en", u"docnum", L::Check},
    {R::Check, "de", u"Schecknummer", L::Check},
    {R::Check, "fr", u"Numéro de mouvement", L::Check},
    {R::Check, "es", u"Nœmero de Referencia", L::Check},
    {R::Check, "es", u"Nmero de Referencia", L::Check},
    {R::Check, "es", u"N_mero de Referencia", L::Check},
    {R::Check, "es", u"Dcto", L::Check},
    {R::Check, "en", u"Instrument No", L::Check},
    {R::Check, "en", u"DRAFTNUMBER", L::Check},
    {R::Check, "en", u"CK NUM", L::Check},
    {R::Check, "en", u"CHECKNBR", L::Check},
    // DescriptionHead
    {R::Description, "en", u"DETAILS", L::DescriptionHead},
    {R::Description, "en", u"DESCRIPTION", L::DescriptionHead},
    {R::Description, "en", u"MEMO", L::DescriptionHead},
    {R::Description, "en", u"NARRATIVE", L::DescriptionHead},
    {R::Description, "en", u"Merchant Name", L::DescriptionHead},
    {R::Description, "en", u"SOURCE", L::DescriptionHead},
    {R::Description, "en", u"LOCATION", L::DescriptionHead},
    {R::Description, "en", u"TRANSACTION", L::DescriptionHead},
    {R::Description, "af", u"beskrywing", L::DescriptionHead},
    {R::Description, "sv", u"eskrivning", L::DescriptionHead},
    {R::Description, "pt", u"HISTÓRICO", L::DescriptionHead},
    {R::Description, "en", u"PARTICULARS", L::DescriptionHead},
    {R::Description, "en", u"ACTIVITY DESCRIPTION", L::DescriptionHead},
    {R::Description, "en", u"Payment type and details", L::DescriptionHead},
    {R::Description, "pt", u"Nome do", L::DescriptionHead},
    {R::Description, "pt", u"Favorecido", L::DescriptionHead},
    {R::Description, "fr", u"Libell", L::DescriptionHead},
    {R::Description, "en", u"Merchant Name or Transaction Description", L::DescriptionHead},
    {R::Description, "en", u"TEXT", L::DescriptionHead},
    {R::Description, "it", u"DESCRIZIONE", L::DescriptionHead},
    {R::Description, "es", u"Descripción", L::DescriptionHead},
    {R::Description, "es", u"DESCRIPCION", L::DescriptionHead},
    {R::Description, "en", u"ACTIVITY", L::DescriptionHead},
    {R::Description, "pt", u"DESCRIÇÃO", L::DescriptionHead},
    {R::Description, "sv", u"Transaktion", L::DescriptionHead},
    {R::Description, "pt", u"Lançamento", L::DescriptionHead},
    {R::Description, "pt", u"descrição", L::DescriptionHead},
    // DescriptionTail
    {R::Description, "en", u"DETAILS", L::DescriptionTail},
    {R::Description, "en", u"DESCRIPTION", L::DescriptionTail},
    {R::Description, "en", u"MEMO", L::DescriptionTail},
    {R::Description, "en", u"NARRATIVE", L::DescriptionTail},
    {R::Description, "en", u"Merchant Name", L::DescriptionTail},
    {R::Description, "en", u"SOURCE", L::DescriptionTail},
    {R::Description, "en", u"LOCATION", L::DescriptionTail},
    {R::Description, "en", u"TRANSACTION", L::DescriptionTail},
    {R::Description, "af", u"beskrywing", L::DescriptionTail},
    {R::Description, "pt", u"HISTÓRICO", L::DescriptionTail},
    {R::Description, "pt", u"Histórico", L::DescriptionTail},
    {R::Description, "en", u"PARTICULARS", L::DescriptionTail},
    {R::Description, "pt", u"Descrição", L::DescriptionTail},
    {R::Description, "en", u"ACTIVITY DESCRIPTION", L::DescriptionTail},
    {R::Description, "en", u"Payment type and details", L::DescriptionTail},
    {R::Description, "en", u"Payments Credits", L::DescriptionTail},
    {R::Description, "en", u"Purchases Cash Advances", L::DescriptionTail},
    {R::Description, "pt", u"Favorecido", L::DescriptionTail},
    {R::Description, "es", u"DESCRIPCI", L::DescriptionTail},
    {R::Description, "nl", u"Omschrijving", L::DescriptionTail},
    {R::Description, "fr", u"Libell", L::DescriptionTail},
    {R::Description, "en", u"Destination", L::DescriptionTail},
    {R::Description, "en", u"MERCHANT NAME OR TRANSACTION DESCRIPTION", L::DescriptionTail},
    {R::Description, "sv", u"eskrivning", L::DescriptionTail},
    {R::Description, "en", u"TEXT", L::DescriptionTail},
    {R::Description, "it", u"DESCRIZIONE", L::DescriptionTail},
    {R::Description, "cs", u"Popis transakce", L::DescriptionTail},
    {R::Description, "es", u"Descripción", L::DescriptionTail},
    {R::Description, "en", u"PAYMENT PURPOSE", L::DescriptionTail},
    {R::Description, "en", u"ACTIVITY", L::DescriptionTail},
    {R::Description, "sv", u"Transaktion", L::DescriptionTail},
    {R::Description, "en", u"TRANSACTION DESCRIPTION", L::DescriptionTail},
    {R::Description, "en", u"DETAIL", L::DescriptionTail},
    {R::Description, "en", u"ADDITIONAL", L::DescriptionTail},
    {R::Description, "pt", u"Lançamento", L::DescriptionTail},
    {R::Description, "id", u"KETERANGAN", L::DescriptionTail},
    {R::Description, "en", u"DESC", L::DescriptionTail},
    {R::Description, "de", u"Buchungstext", L::DescriptionTail},
    {R::Description, "fr", u"Opération", L::DescriptionTail},
    {R::Description, "lt", u"Paaiškinimai", L::DescriptionTail},
    {R::Description, "hu", u"Közlemény", L::DescriptionTail},
    // Balance
    {R::Balance, "en", u"BALANCE", L::Balance},
    {R::Balance, "fr", u"SOLDE", L::Balance},
    {R::Balance, "es", u"saldo", L::Balance},
    {R::Balance, "en", u"RESULTING BALANCE", L::Balance},
    {R::Balance, "en", u"STATEMENT BALANCE", L::Balance},
    {R::Balance, "fr", u"ANCIEN SOLDE", L::Balance},
    {R::Balance, "en", u"BOOKED BALANCE", L::Balance},
    {R::Balance, "en", u"NEWBALANCE", L::Balance},
    {R::Balance, "en", u"ACCOUNTBALANCE", L::Balance},
    // Payee
    {R::Payee, "en", u"payee", L::Payee},
    {R::Payee, "en", u"name", L::Payee},
    {R::Payee, "en", u"VENDOR NAME", L::Payee},
    {R::Payee, "en", u"vendor", L::Payee},
    {R::Payee, "nl", u"Naam", L::Payee},
    {R::Payee, "de", u"Empfaenger", L::Payee},
    {R::Payee, "de", u"Beguenstigter", L::Payee},
    {R::Payee, "de", u"Zahlungspflichtiger", L::Payee},
    {R::Payee, "en", u"merchant", L::Payee},
    {R::Payee, "sv", u"Transaktion", L::Payee},
    {R::Payee, "es", u"Beneficiario", L::Payee},
    {R::Payee, "lt", u"Gavėjas", L::Payee},
    {R::Payee, "hu", u"Ellenoldali név", L::Payee},
    {R::Payee, "hu", u"Partner neve", L::Payee},
    // Ignored
    {R::Ignored, "en", u"Debit Card No.", L::Ignored},
    {R::Ignored, "nl", u"vreemde valuta", L::Ignored},
    {R::Ignored, "en", u"in euros", L::Ignored},
    // PostingState
    {R::State, "en", u"STATE", L::PostingState},
    {R::State, "en", u"STATUS", L::PostingState},
    {R::State, "it", u"STATO", L::PostingState},
    {R::State, "es", u"ESTADO", L::PostingState},
    {R::State, "fr", u"STATUT", L::PostingState},
    {R::State, "fr", u"ÉTAT", L::PostingState},
    {R::State, "fr", u"ETAT", L::PostingState},
    {R::State, "de", u"ZUSTAND", L::PostingState},
    {R::State, "pl", u"STAN", L::PostingState},
    {R::State, "ru", u"Статус", L::PostingState},
    {R::State, "ru", u"Состояние", L::PostingState},
    {R::State, "uk", u"Стан", L::PostingState},
    {R::State, "hu", u"Állapot", L::PostingState},
    // Currency
    {R::Currency, "en", u"CCY", L::Currency},
    {R::Currency, "en", u"Currency", L::Currency},
    {R::Currency, "es", u"MONEDA", L::Currency},
    {R::Currency, "fr", u"DEVISE", L::Currency},
    {R::Currency, "ru", u"Валюта", L::Currency},
    {R::Currency, "uk", u"Валюта", L::Currency},
    {R::Currency, "de", u"Währung", L::Currency},
    {R::Currency, "it", u"Divisa", L::Currency},
    {R::Currency, "pl", u"Waluta", L::Currency},
    {R::Currency, "pt", u"Moeda", L::Currency},
    // AccountWord
    {R::AccountWord, "en", u"VENDOR", L::AccountWord},
    {R::AccountWord, "en", u"account", L::AccountWord},
    {R::AccountWord, "en", u"account number", L::AccountWord},
    {R::AccountWord, "en", u"acc", L::AccountWord},
    {R::AccountWord, "en", u"accnumber", L::AccountWord},
    {R::AccountWord, "en", u"acctnumber", L::AccountWord},
    {R::AccountWord, "en", u"accountnumber", L::AccountWord},
    {R::AccountWord, "en", u"acount", L::AccountWord},
    // HeaderDateWords
    {R::Date, "en", u"DATE", L::HeaderDateWords},
    {R::Date, "en", u"EFF", L::HeaderDateWords},
    {R::Date, "en", u"POST", L::HeaderDateWords},
    {R::Date, "en", u"TRANS", L::HeaderDateWords},
    {R::Date, "en", u"TRAN", L::HeaderDateWords},
    {R::Date, "en", u"OF TRANSACTION", L::HeaderDateWords},
    {R::Date, "en", u"POSTING", L::HeaderDateWords},
    {R::BookingDate, "en", u"POSTED", L::HeaderDateWords},
    {R::Date, "de", u"Datum", L::HeaderDateWords},
    {R::Date, "nl", u"transactie", L::HeaderDateWords},
    {R::Date, "nl", u"boeking", L::HeaderDateWords},
    {R::Date, "fr", u"DATE DE", L::HeaderDateWords},
    {R::Date, "en", u"EFFECTIVE", L::HeaderDateWords},
    {R::Date, "en", u"TXN", L::HeaderDateWords},
    {R::Date, "fr", u"OPER", L::HeaderDateWords},
    {R::Date, "it", u"LIQ", L::HeaderDateWords},
    {R::Date, "en", u"BOOKED AND", L::HeaderDateWords},
    {R::Date, "it", u"OPERAZIONE", L::HeaderDateWords},
    {R::Date, "en", u"COMPLETION", L::HeaderDateWords},
    // TypeWords
    {R::Type, "en", u"TRANSACTION TYPE", L::TypeWords},
    {R::Type, "en", u"TYPE", L::TypeWords},
    {R::Type, "en", u"GST TYPE", L::TypeWords},
    // CategoryWords
    {R::Category, "en", u"CATEGORY", L::CategoryWords},
    {R::Category, "en", u"Ledger", L::CategoryWords},
    {R::Category, "en", u"CODE", L::CategoryWords},
    {R::Category, "sv", u"Kategori", L::CategoryWords},
    // Marker
    {R::Marker, "en", u"TRANSACTIONTYPE", L::Marker},
    {R::Marker, "en", u"CRDR", L::Marker},
    {R::Marker, "en", u"DRCR", L::Marker},
    {R::Marker, "es", u"CrŽditoDŽbito", L::Marker},
    {R::Marker, "es", u"CrditoDbito", L::Marker},
    {R::Marker, "es", u"Cr_ditoD_bito", L::Marker},
    {R::Marker, "en", u"DEBITCREDIT", L::Marker},
    {R::Marker, "en", u"DEBITCREDITFLAG", L::Marker},
    {R::Marker, "en", u"TYPE", L::Marker},
    {R::Marker, "en", u"BAICODE", L::Marker},
    {R::Marker, "nl", u"CREDITDEBET", L::Marker},
    {R::Marker, "lt", u"DK", L::Marker},
    // Soll/Haben, Debe/Haber, Winien/Ma: the column's letters are the halves of its title.
    {R::Marker, "de", u"SH", L::Marker},
    {R::Marker, "de", u"SOLLHABEN", L::Marker},
    {R::Marker, "es", u"DH", L::Marker},
    {R::Marker, "es", u"DEBEHABER", L::Marker},
    {R::Marker, "pl", u"WNMA", L::Marker},
    // Reference
    {R::Reference, "", u"FITID", L::Reference},
    {R::Reference, "en", u"Reference ID", L::Reference},
    {R::Reference, "en", u"Transaction ID", L::Reference},
    {R::Reference, "en", u"Reference", L::Reference},
    {R::Reference, "en", u"Ref", L::Reference},
    {R::Reference, "sr", u"Референс", L::Reference},
    {R::Reference, "de", u"Referenz", L::Reference},
    {R::Reference, "es", u"REFERENCIA", L::Reference},
    {R::Reference, "en", u"REF", L::Reference},
    // AccountType
    {R::AccountType, "en", u"ACCOUNT TYPE", L::AccountType},
    {R::AccountType, "ru", u"Тип счета", L::AccountType},
    // ExactCredit, ExactDebit
    {R::Credit, "nl", u"Bij", L::ExactCredit},
    {R::Credit, "en", u"In", L::ExactCredit},
    {R::Credit, "nb", u"Inn", L::ExactCredit},
    {R::Credit, "ro", u"Suma credit", L::ExactCredit},
    {R::Credit, "fi", u"Pano", L::ExactCredit},
    {R::Credit, "nb", u"Inn på konto", L::ExactCredit},
    {R::Debit, "nl", u"Af", L::ExactDebit},
    {R::Debit, "en", u"Out", L::ExactDebit},
    {R::Debit, "nb", u"Ut", L::ExactDebit},
    {R::Debit, "ro", u"Suma debit", L::ExactDebit},
    {R::Debit, "fi", u"Otto", L::ExactDebit},
    {R::Debit, "nb", u"Ut av konto", L::ExactDebit},
    // ExactDate: "Buchung" starts "Buchungstext" too, a description.
    {R::BookingDate, "de", u"Buchung", L::ExactDate},
    // ExactMarker
    {R::Marker, "en", u"Sign", L::ExactMarker},
    {R::Marker, "de", u"Vorzeichen", L::ExactMarker},
    {R::Marker, "es", u"Signo", L::ExactMarker},
    {R::Marker, "fr", u"Signe", L::ExactMarker},
    {R::Marker, "fr", u"Sens", L::ExactMarker},
    {R::Marker, "it", u"Segno", L::ExactMarker},
    {R::Marker, "pl", u"Znak", L::ExactMarker},
    {R::Marker, "pt", u"Sinal", L::ExactMarker},
    {R::Marker, "ru", u"Знак", L::ExactMarker},
    {R::Marker, "uk", u"Знак", L::ExactMarker},
    // SheetCredit, SheetDebit: the income and expense columns of household and cash books;
    // "Ausgaben" and "Expenses" the debit titles read already.
    {R::Credit, "de", u"Einnahmen", L::SheetCredit},
    {R::Credit, "de", u"Einnahme", L::SheetCredit},
    {R::Credit, "en", u"Income", L::SheetCredit},
    {R::Credit, "es", u"Ingresos", L::SheetCredit},
    {R::Credit, "es", u"Ingreso", L::SheetCredit},
    {R::Credit, "fr", u"Recettes", L::SheetCredit},
    {R::Credit, "fr", u"Recette", L::SheetCredit},
    {R::Credit, "pt", u"Receitas", L::SheetCredit},
    {R::Credit, "pt", u"Receita", L::SheetCredit},
    {R::Debit, "es", u"Gastos", L::SheetDebit},
    {R::Debit, "es", u"Gasto", L::SheetDebit},
    {R::Debit, "fr", u"Dépenses", L::SheetDebit},
    {R::Debit, "fr", u"Dépense", L::SheetDebit},
    {R::Debit, "pt", u"Despesas", L::SheetDebit},
    {R::Debit, "pt", u"Despesa", L::SheetDebit},
    // MoreCredit: the first four were the delimited-text reader's own before the table
    {R::Credit, "de", u"Haben", L::MoreCredit},
    {R::Credit, "es", u"Abono", L::MoreCredit},
    {R::Credit, "it", u"Avere", L::MoreCredit},
    {R::Credit, "pl", u"Uznania", L::MoreCredit},
    {R::Credit, "de", u"Gutschrift", L::MoreCredit},
    {R::Credit, "de", u"Gutschrift CHF", L::MoreCredit},
    {R::Credit, "fr", u"Crédit (USD)", L::MoreCredit},
    {R::Credit, "sv", u"Insättning", L::MoreCredit},
    {R::Credit, "hu", u"Jóváírás", L::MoreCredit},
    {R::Credit, "uk", u"Надходження", L::MoreCredit},
    {R::Credit, "uk", u"Кредит", L::MoreCredit},
    {R::Credit, "pl", u"Wpływy", L::MoreCredit},
    {R::Credit, "uk", u"Прихід", L::MoreCredit},
    {R::Credit, "uk", u"Зарахування", L::MoreCredit},
    {R::Credit, "ru", u"Поступление", L::MoreCredit},
    {R::Credit, "ru", u"Зачисление", L::MoreCredit},
    // MoreDebit
    {R::Debit, "es", u"Cargo", L::MoreDebit},
    {R::Debit, "it", u"Dare", L::MoreDebit},
    {R::Debit, "pl", u"Obciążenia", L::MoreDebit},
    {R::Debit, "de", u"Belastung", L::MoreDebit},
    {R::Debit, "de", u"Belastung CHF", L::MoreDebit},
    {R::Debit, "fr", u"Débit (USD)", L::MoreDebit},
    {R::Debit, "sv", u"Uttag", L::MoreDebit},
    {R::Debit, "hu", u"Terhelés", L::MoreDebit},
    {R::Debit, "uk", u"Списання", L::MoreDebit},
    {R::Debit, "uk", u"Дебет", L::MoreDebit},
    {R::Debit, "pl", u"Wydatki", L::MoreDebit},
    {R::Debit, "pt", u"Saída", L::MoreDebit},
    {R::Debit, "uk", u"Витрати", L::MoreDebit},
    {R::Debit, "uk", u"Видаток", L::MoreDebit},
    {R::Debit, "ru", u"Списание", L::MoreDebit},
    // MoreAmount: the first five were the delimited-text reader's own before the table
    {R::Amount, "it", u"Importo", L::MoreAmount},
    {R::Amount, "pl", u"Kwota", L::MoreAmount},
    {R::Amount, "ru", u"Сумма", L::MoreAmount},
    {R::Amount, "hu", u"Összeg", L::MoreAmount},
    {R::Amount, "pl", u"Suma", L::MoreAmount},
    {R::Amount, "de", u"Umsatz", L::MoreAmount},
    {R::Amount, "uk", u"Сума", L::MoreAmount},
    {R::Amount, "nb", u"Beløp", L::MoreAmount},
    {R::Amount, "da", u"Beløb", L::MoreAmount},
    {R::Amount, "fi", u"Määrä", L::MoreAmount},
    {R::Amount, "pt", u"Montante", L::MoreAmount},
    // MoreBalance
    {R::Balance, "de", u"Kontostand", L::MoreBalance},
    {R::Balance, "en", u"Daily Balance", L::MoreBalance},
    {R::Balance, "ru", u"Остаток", L::MoreBalance},
    {R::Balance, "uk", u"Залишок", L::MoreBalance},
    {R::Balance, "hu", u"Egyenleg", L::MoreBalance},
    {R::Balance, "it", u"Saldo contabile", L::MoreBalance},
    {R::Balance, "it", u"Saldo disponibile", L::MoreBalance},
    {R::Balance, "pt", u"Saldo contabilístico", L::MoreBalance},
    {R::Balance, "pl", u"Saldo księgowe", L::MoreBalance},
    {R::Balance, "pl", u"Saldo po operacji", L::MoreBalance},
    {R::Balance, "pt", u"Saldo disponível", L::MoreBalance},
    {R::Balance, "es", u"Disponible", L::MoreBalance},
    {R::Balance, "ru", u"Баланс", L::MoreBalance},
    // The abbreviation of "Balance" in titles ("Running Bal.", "Ledger Bal.").
    {R::Balance, "en", u"Running Bal", L::MoreBalance},
    {R::Balance, "en", u"Ledger Bal", L::MoreBalance},
    {R::Balance, "en", u"Available Bal", L::MoreBalance},
    {R::Balance, "uk", u"Баланс", L::MoreBalance},
    // MorePayee
    {R::Payee, "de", u"Auftraggeber/Empfänger", L::MorePayee},
    {R::Payee, "de", u"Empfänger", L::MorePayee},
    {R::Payee, "nl", u"Tegenrekeninghouder", L::MorePayee},
    {R::Payee, "es", u"Concepto", L::MorePayee},
    {R::Payee, "nb", u"Mottaker", L::MorePayee},
    {R::Payee, "sv", u"Mottagare", L::MorePayee},
    {R::Payee, "fi", u"Saaja", L::MorePayee},
    {R::Payee, "fi", u"Saaja/Maksaja", L::MorePayee},
    {R::Payee, "hu", u"Kedvezményezett", L::MorePayee},
    {R::Payee, "fr", u"Bénéficiaire", L::MorePayee},
    {R::Payee, "pt", u"Destinatário", L::MorePayee},
    {R::Payee, "pl", u"Kontrahent", L::MorePayee},
    {R::Payee, "ru", u"Получатель", L::MorePayee},
    {R::Payee, "uk", u"Отримувач", L::MorePayee},
    {R::Payee, "pl", u"Nadawca/Odbiorca", L::MorePayee},
    {R::Payee, "pl", u"Odbiorca", L::MorePayee},
    {R::Payee, "pl", u"Nadawca", L::MorePayee},
    {R::Payee, "ru", u"Контрагент", L::MorePayee},
    {R::Payee, "ru", u"Плательщик", L::MorePayee},
    {R::Payee, "uk", u"Контрагент", L::MorePayee},
    {R::Payee, "uk", u"Платник", L::MorePayee},
    {R::Payee, "it", u"Controparte", L::MorePayee},
    {R::Payee, "it", u"Beneficiario", L::MorePayee},
    {R::Payee, "pt", u"Beneficiário", L::MorePayee},
    {R::Payee, "en", u"Counterparty", L::MorePayee},
    // MoreDescription: the first was the delimited-text reader's own before the table
    {R::Description, "ru", u"Описание", L::MoreDescription},
    {R::Description, "de", u"Verwendungszweck", L::MoreDescription},
    {R::Description, "en", u"Booking text", L::MoreDescription},
    {R::Description, "es", u"Movimiento", L::MoreDescription},
    {R::Description, "es", u"Observaciones", L::MoreDescription},
    {R::Description, "nb", u"Forklaring", L::MoreDescription},
    {R::Description, "nb", u"Tekst", L::MoreDescription},
    {R::Description, "fi", u"Selitys", L::MoreDescription},
    {R::Description, "fi", u"Viesti", L::MoreDescription},
    {R::Description, "sv", u"Meddelande", L::MoreDescription},
    {R::Description, "pl", u"Opis", L::MoreDescription},
    {R::Description, "uk", u"Опис", L::MoreDescription},
    {R::Description, "uk", u"Призначення", L::MoreDescription},
    {R::Description, "ru", u"Назначение", L::MoreDescription},
    {R::Description, "nb", u"Beskrivelse", L::MoreDescription},
    {R::Description, "fi", u"Selite", L::MoreDescription},
    // MoreDate
    {R::BookingDate, "de", u"Buchungstag", L::MoreDate},
    {R::ValueDate, "de", u"Wertstellungstag", L::MoreDate},
    {R::ValueDate, "de", u"Wertstellung", L::MoreDate},
    {R::BookingDate, "nl", u"Boekdatum", L::MoreDate},
    {R::Date, "nl", u"Transactiedatum", L::MoreDate},
    {R::Date, "nb", u"Dato", L::MoreDate},
    {R::BookingDate, "nb", u"Bokført dato", L::MoreDate},
    {R::ValueDate, "nb", u"Rentedato", L::MoreDate},
    {R::BookingDate, "sv", u"Bokföringsdag", L::MoreDate},
    {R::Date, "sv", u"Transaktionsdag", L::MoreDate},
    {R::ValueDate, "sv", u"Valutadag", L::MoreDate},
    {R::BookingDate, "fi", u"Kirjauspäivä", L::MoreDate},
    {R::Date, "fi", u"Maksupäivä", L::MoreDate},
    {R::ValueDate, "fi", u"Arvopäivä", L::MoreDate},
    {R::Date, "fi", u"Päivämäärä", L::MoreDate},
    {R::BookingDate, "hu", u"Könyvelés dátuma", L::MoreDate},
    {R::Date, "hu", u"Tranzakció dátuma", L::MoreDate},
    {R::Date, "hu", u"Tranzakció időpontja", L::MoreDate},
    {R::ValueDate, "hu", u"Értéknap", L::MoreDate},
    {R::Date, "es", u"Fecha operación", L::MoreDate},
    {R::ValueDate, "es", u"Fecha valor", L::MoreDate},
    {R::Date, "it", u"Data operazione", L::MoreDate},
    {R::ValueDate, "it", u"Data valuta", L::MoreDate},
    {R::BookingDate, "pl", u"Data księgowania", L::MoreDate},
    {R::Date, "pl", u"Data operacji", L::MoreDate},
    {R::Date, "fr", u"Date opération", L::MoreDate},
    {R::ValueDate, "fr", u"Date valeur", L::MoreDate},
    {R::BookingDate, "en", u"Booking date", L::MoreDate},
    {R::ValueDate, "en", u"Value date", L::MoreDate},
    {R::Date, "ru", u"Дата операции", L::MoreDate},
    {R::BookingDate, "ru", u"Дата проводки", L::MoreDate},
    {R::Date, "uk", u"Дата операції", L::MoreDate},
    // KindColumn
    {R::Type, "en", u"Type", L::KindColumn},
    {R::Type, "en", u"Transaction type", L::KindColumn},
    {R::Type, "hu", u"Típus", L::KindColumn},
    {R::Type, "hu", u"Tranzakció típusa", L::KindColumn},
    {R::Type, "de", u"Umsatzart", L::KindColumn},
    {R::Type, "de", u"Buchungsart", L::KindColumn},
    {R::Type, "es", u"Tipo", L::KindColumn},
    {R::Type, "it", u"Tipologia", L::KindColumn},
    {R::Type, "pl", u"Typ transakcji", L::KindColumn},
    {R::Type, "pt", u"Tipo de transação", L::KindColumn},
    {R::Type, "ru", u"Тип операции", L::KindColumn},
    {R::Type, "uk", u"Тип операції", L::KindColumn},
    // ClosingBalanceRow
    {R::Balance, "en", u"Closing balance", L::ClosingBalanceRow},
    {R::Balance, "en", u"Ending balance", L::ClosingBalanceRow},
    {R::Balance, "en", u"End balance", L::ClosingBalanceRow},
    {R::Balance, "de", u"Endsaldo", L::ClosingBalanceRow},
    {R::Balance, "de", u"Schlusssaldo", L::ClosingBalanceRow},
    {R::Balance, "de", u"Saldo neu", L::ClosingBalanceRow},
    {R::Balance, "de", u"Neuer Saldo", L::ClosingBalanceRow},
    {R::Balance, "fr", u"Solde final", L::ClosingBalanceRow},
    {R::Balance, "fr", u"Nouveau solde", L::ClosingBalanceRow},
    {R::Balance, "es", u"Saldo final", L::ClosingBalanceRow},
    {R::Balance, "pt", u"Saldo final", L::ClosingBalanceRow},
    {R::Balance, "it", u"Saldo finale", L::ClosingBalanceRow},
    {R::Balance, "pl", u"Saldo końcowe", L::ClosingBalanceRow},
    {R::Balance, "ru", u"Исходящий остаток", L::ClosingBalanceRow},
    {R::Balance, "ru", u"Остаток на конец периода", L::ClosingBalanceRow},
    {R::Balance, "uk", u"Вихідний залишок", L::ClosingBalanceRow},
    {R::Balance, "uk", u"Залишок на кінець періоду", L::ClosingBalanceRow},
    {R::Balance, "nl", u"Eindsaldo", L::ClosingBalanceRow},
    {R::Balance, "nl", u"Afsluitingsaldo", L::ClosingBalanceRow},
    {R::Balance, "lt", u"Galutinis likutis", L::ClosingBalanceRow},
    {R::Balance, "hu", u"Záró egyenleg", L::ClosingBalanceRow},
    // BalanceOnDateRow
    {R::Balance, "en", u"Balance as of", L::BalanceOnDateRow},
    {R::Balance, "en", u"Balance as at", L::BalanceOnDateRow},
    {R::Balance, "en", u"Balance on", L::BalanceOnDateRow},
    {R::Balance, "de", u"Kontostand am", L::BalanceOnDateRow},
    {R::Balance, "de", u"Kontostand vom", L::BalanceOnDateRow},
    {R::Balance, "de", u"Saldo am", L::BalanceOnDateRow},
    {R::Balance, "de", u"Saldo per", L::BalanceOnDateRow},
    {R::Balance, "fr", u"Solde au", L::BalanceOnDateRow},
    {R::Balance, "fr", u"Solde le", L::BalanceOnDateRow},
    {R::Balance, "es", u"Saldo a", L::BalanceOnDateRow},
    {R::Balance, "es", u"Saldo al", L::BalanceOnDateRow},
    {R::Balance, "pt", u"Saldo em", L::BalanceOnDateRow},
    {R::Balance, "it", u"Saldo al", L::BalanceOnDateRow},
    {R::Balance, "pl", u"Saldo na dzień", L::BalanceOnDateRow},
    {R::Balance, "ru", u"Остаток на", L::BalanceOnDateRow},
    {R::Balance, "ru", u"Баланс на", L::BalanceOnDateRow},
    {R::Balance, "uk", u"Залишок на", L::BalanceOnDateRow},
    {R::Balance, "nl", u"Saldo per", L::BalanceOnDateRow},
    {R::Balance, "nl", u"Saldo op", L::BalanceOnDateRow},
    {R::BookingDate, "nb", u"Bokført", L::MoreDate},
    {R::BookingDate, "fi", u"Kirjauspvm", L::MoreDate},
    {R::ValueDate, "fi", u"Arvopvm", L::MoreDate},
    {R::Date, "fi", u"Maksupvm", L::MoreDate},
    // Swiss and Italian statements title the value date "Valuta" alone.
    {R::ValueDate, "de", u"Valuta", L::MoreDate},
    // Booking and value dates that card bills and statements print beside the transaction's
    // own date.
    {R::BookingDate, "en", u"Booked date", L::MoreDate},
    {R::BookingDate, "es", u"Fecha contable", L::MoreDate},
    {R::BookingDate, "fr", u"Date de comptabilisation", L::MoreDate},
    {R::ValueDate, "fr", u"Date de valeur", L::MoreDate},
    {R::BookingDate, "it", u"Data registrazione", L::MoreDate},
    {R::BookingDate, "it", u"Data contabile", L::MoreDate},
    {R::Date, "pt", u"Data movimento", L::MoreDate},
    {R::ValueDate, "pt", u"Data valor", L::MoreDate},
    {R::BookingDate, "pt", u"Data lançamento", L::MoreDate},
    {R::BookingDate, "uk", u"Дата проведення", L::MoreDate},
    // Value dates of the other languages, and the abbreviated forms of banks' exports.
    {R::Date, "es", u"F. Operación", L::MoreDate},
    {R::BookingDate, "es", u"F. Contable", L::MoreDate},
    {R::ValueDate, "es", u"F. Valor", L::MoreDate},
    {R::BookingDate, "pt", u"Dt. Lançamento", L::MoreDate},
    {R::ValueDate, "pt", u"Dt. Valor", L::MoreDate},
    {R::ValueDate, "pl", u"Data waluty", L::MoreDate},
    {R::ValueDate, "ru", u"Дата валютирования", L::MoreDate},
    {R::ValueDate, "uk", u"Дата валютування", L::MoreDate},
    // OpeningBalanceRow
    {R::Balance, "en", u"Opening balance", L::OpeningBalanceRow},
    {R::Balance, "en", u"Balance brought forward", L::OpeningBalanceRow},
    {R::Balance, "en", u"Previous balance", L::OpeningBalanceRow},
    {R::Balance, "en", u"Starting balance", L::OpeningBalanceRow},
    {R::Balance, "de", u"Anfangssaldo", L::OpeningBalanceRow},
    {R::Balance, "de", u"Alter Saldo", L::OpeningBalanceRow},
    {R::Balance, "de", u"Saldo alt", L::OpeningBalanceRow},
    {R::Balance, "es", u"Saldo inicial", L::OpeningBalanceRow},
    {R::Balance, "es", u"Saldo anterior", L::OpeningBalanceRow},
    {R::Balance, "fr", u"Solde initial", L::OpeningBalanceRow},
    {R::Balance, "fr", u"Ancien solde", L::OpeningBalanceRow},
    {R::Balance, "fr", u"Solde précédent", L::OpeningBalanceRow},
    {R::Balance, "it", u"Saldo iniziale", L::OpeningBalanceRow},
    {R::Balance, "it", u"Saldo precedente", L::OpeningBalanceRow},
    {R::Balance, "pl", u"Saldo początkowe", L::OpeningBalanceRow},
    {R::Balance, "pl", u"Saldo otwarcia", L::OpeningBalanceRow},
    {R::Balance, "pt", u"Saldo inicial", L::OpeningBalanceRow},
    {R::Balance, "pt", u"Saldo anterior", L::OpeningBalanceRow},
    {R::Balance, "ru", u"Входящий остаток", L::OpeningBalanceRow},
    {R::Balance, "ru", u"Остаток на начало периода", L::OpeningBalanceRow},
    {R::Balance, "uk", u"Вхідний залишок", L::OpeningBalanceRow},
    {R::Balance, "uk", u"Залишок на початок періоду", L::OpeningBalanceRow},
    {R::Balance, "nl", u"Beginsaldo", L::OpeningBalanceRow},
    {R::Balance, "nl", u"Openingsaldo", L::OpeningBalanceRow},
    // PdfLocalAmount .. PdfLocalCredit
    {R::Amount, "it", u"Importo", L::PdfLocalAmount},
    {R::Amount, "pl", u"Kwota", L::PdfLocalAmount},
    {R::Amount, "ru", u"Сумма", L::PdfLocalAmount},
    {R::Amount, "uk", u"Сума", L::PdfLocalAmount},
    {R::Description, "pl", u"Opis", L::PdfLocalDescription},
    {R::Description, "ru", u"Описание", L::PdfLocalDescription},
    {R::Description, "uk", u"Опис", L::PdfLocalDescription},
    {R::Description, "uk", u"Деталі", L::PdfLocalDescription},
    {R::Description, "ru", u"Назначение", L::PdfLocalDescription},
    {R::Description, "uk", u"Призначення", L::PdfLocalDescription},
    // German card bills title their text by what was bought ("Umsatzbeschreibung"), whose
    // first word alone would name an amount.
    {R::Description, "de", u"Umsatzbeschreibung", L::PdfLocalDescription},
    {R::Description, "de", u"Beschreibung", L::PdfLocalDescription},
    {R::Description, "de", u"Erläuterung", L::PdfLocalDescription},
    {R::Balance, "ru", u"Остаток", L::PdfLocalBalance},
    {R::Balance, "uk", u"Залишок", L::PdfLocalBalance},
    {R::Debit, "it", u"Dare", L::PdfLocalDebit},
    {R::Debit, "pl", u"Obciążenia", L::PdfLocalDebit},
    {R::Credit, "it", u"Avere", L::PdfLocalCredit},
    {R::Credit, "pl", u"Uznania", L::PdfLocalCredit},
    // PdfLocalDate
    {R::Date, "en", u"Purchase date", L::PdfLocalDate},
    {R::Date, "de", u"Kaufdatum", L::PdfLocalDate},
    {R::Date, "de", u"Belegdatum", L::PdfLocalDate},
    {R::Date, "es", u"Fecha compra", L::PdfLocalDate},
    {R::Date, "it", u"Data acquisto", L::PdfLocalDate},
    {R::Date, "pl", u"Data transakcji", L::PdfLocalDate},
    {R::Date, "pt", u"Data da compra", L::PdfLocalDate},
    // French statements title the value date "Valeur" alone, beside the date.
    {R::ValueDate, "fr", u"Valeur", L::PdfLocalDate},
    // The booking date card bills print beside the purchase date: it dates the row.
    {R::BookingDate, "fr", u"Date de comptabilisation", L::PdfLocalDate},
    {R::BookingDate, "es", u"Fecha contable", L::PdfLocalDate},
    {R::BookingDate, "it", u"Data contabile", L::PdfLocalDate},
    {R::BookingDate, "it", u"Data registrazione", L::PdfLocalDate},
    {R::BookingDate, "pt", u"Data lançamento", L::PdfLocalDate},
    {R::BookingDate, "pt", u"Data de lançamento", L::PdfLocalDate},
    {R::BookingDate, "ru", u"Дата списания", L::PdfLocalDate},
    {R::BookingDate, "uk", u"Дата списання", L::PdfLocalDate},
    {R::BookingDate, "uk", u"Дата проведення", L::PdfLocalDate},
    // PdfReferenceWords
    {R::Reference, "en", u"REF NUMBER", L::PdfReferenceWords},
    {R::Reference, "en", u"REFERENCE", L::PdfReferenceWords},
    {R::AccountWord, "en", u"ACCOUNT", L::PdfReferenceWords},
    {R::Reference, "pt", u"DOCUMENTO", L::PdfReferenceWords},
    {R::Reference, "pt", u"CPF CNPJ", L::PdfReferenceWords},
    {R::Reference, "pt", u"Agência", L::PdfReferenceWords},
    {R::Reference, "pt", u"Banco do", L::PdfReferenceWords},
    {R::Reference, "pt", u"CPF dos", L::PdfReferenceWords},
    {R::Reference, "en", u"TRANSACTION ID", L::PdfReferenceWords},
    {R::Type, "en", u"TRANSACTION TYPE", L::PdfReferenceWords},
    {R::Reference, "en", u"TicketNo", L::PdfReferenceWords},
    {R::Reference, "en", u"REF", L::PdfReferenceWords},
    {R::Amount, "en", u"FOREIGN SPEND", L::PdfReferenceWords},
    {R::Reference, "en", u"RECEIPT NO", L::PdfReferenceWords},
    {R::Reference, "es", u"Referencia", L::PdfReferenceWords},
    {R::Reference, "en", u"TRACEID", L::PdfReferenceWords},
    {R::AccountWord, "en", u"APACCOUNT", L::PdfReferenceWords},
    {R::AccountWord, "en", u"ACCOUNT", L::PdfReferenceWords},
    // The reference or document number column statements of the program's languages print
    // between the date and the text ("Beleg-Nr." reads as "BelegNr": a hyphen is no part of
    // a title's value).
    {R::Reference, "de", u"BelegNr", L::PdfReferenceWords},
    {R::Reference, "de", u"Belegnummer", L::PdfReferenceWords},
    {R::Reference, "de", u"Referenz", L::PdfReferenceWords},
    {R::Reference, "fr", u"Référence", L::PdfReferenceWords},
    {R::Reference, "it", u"Riferimento", L::PdfReferenceWords},
    {R::Reference, "it", u"Rif.", L::PdfReferenceWords},
    {R::Reference, "pl", u"Nr referencyjny", L::PdfReferenceWords},
    {R::Reference, "pl", u"Numer dokumentu", L::PdfReferenceWords},
    {R::Reference, "pt", u"Referência", L::PdfReferenceWords},
    {R::Reference, "ru", u"Номер документа", L::PdfReferenceWords},
    {R::Reference, "uk", u"Номер документа", L::PdfReferenceWords},
    // The same titles with the numero sign for the number ("№ документа", "Nº Documento",
    // "N° de pièce").
    {R::Reference, "ru", u"№ документа", L::PdfReferenceWords},
    {R::Reference, "uk", u"№ документа", L::PdfReferenceWords},
    {R::Reference, "ru", u"№ док", L::PdfReferenceWords},
    {R::Reference, "uk", u"№ док", L::PdfReferenceWords},
    {R::Reference, "es", u"Nº Documento", L::PdfReferenceWords},
    {R::Reference, "pt", u"Nº Documento", L::PdfReferenceWords},
    {R::Reference, "fr", u"N° de pièce", L::PdfReferenceWords},
    {R::Reference, "it", u"N° documento", L::PdfReferenceWords},
    // The other party's account in a column of its own between the text and the money: kept
    // after the text, as a reference is, and never read as amounts or dates of its own.
    {R::Reference, "nl", u"Tegenrekening", L::PdfReferenceWords},
    {R::Reference, "de", u"Gegenkonto", L::PdfReferenceWords},
    {R::Reference, "pl", u"Rachunek kontrahenta", L::PdfReferenceWords},
    {R::Reference, "pt", u"Conta contraparte", L::PdfReferenceWords},
    {R::Reference, "es", u"Cuenta contraparte", L::PdfReferenceWords},
    {R::Reference, "ru", u"Счёт контрагента", L::PdfReferenceWords},
    {R::Reference, "uk", u"Рахунок контрагента", L::PdfReferenceWords},
    {R::Reference, "", u"IBAN", L::PdfReferenceWords},
    // An account column of its own beside the text, titled by the account word alone: its
    // numbers (the other party's account, or the statement's own) go after the text, as the
    // other party's account does, and never make the row's description.
    {R::AccountWord, "de", u"Konto", L::PdfReferenceWords},
    {R::AccountWord, "es", u"Cuenta", L::PdfReferenceWords},
    {R::AccountWord, "fr", u"Compte", L::PdfReferenceWords},
    {R::AccountWord, "it", u"Conto", L::PdfReferenceWords},
    {R::AccountWord, "pl", u"Rachunek", L::PdfReferenceWords},
    {R::AccountWord, "pt", u"Conta", L::PdfReferenceWords},
    {R::AccountWord, "ru", u"Счёт", L::PdfReferenceWords},
    {R::AccountWord, "ru", u"Счет", L::PdfReferenceWords},
    {R::AccountWord, "uk", u"Рахунок", L::PdfReferenceWords},
    // PdfOtherWords
    // The one who ordered a payment, the other side of a payee in a title naming both
    // ("Empfänger / Auftraggeber", "Beneficiario / Ordenante").
    {R::Payee, "en", u"Payer", L::PdfOtherWords},
    {R::Payee, "de", u"Auftraggeber", L::PdfOtherWords},
    {R::Payee, "es", u"Ordenante", L::PdfOtherWords},
    // The matching leaves an apostrophe out of the titles it reads, so these are written
    // without it ("Donneur d'ordre", "Montant d'origine").
    {R::Payee, "fr", u"Donneur d ordre", L::PdfOtherWords},
    {R::Payee, "it", u"Ordinante", L::PdfOtherWords},
    {R::Payee, "pt", u"Ordenante", L::PdfOtherWords},
    {R::Payee, "pl", u"Zleceniodawca", L::PdfOtherWords},
    {R::Type, "en", u"INSTRUMENT", L::PdfOtherWords},
    {R::Amount, "en", u"VALUE", L::PdfOtherWords},
    {R::Description, "en", u"ADDITIONAL", L::PdfOtherWords},
    {R::Currency, "", u"CCY", L::PdfOtherWords},
    {R::Description, "en", u"ITEM", L::PdfOtherWords},
    {R::Amount, "en", u"FEE", L::PdfOtherWords},
    {R::Type, "en", u"CARD", L::PdfOtherWords},
    // The time of day a payment was made, in a column of its own beside the date: a title of
    // the line, whose times are no part of the text.
    {R::Ignored, "de", u"Uhrzeit", L::PdfOtherWords},
    {R::Ignored, "es", u"Hora", L::PdfOtherWords},
    {R::Ignored, "fr", u"Heure", L::PdfOtherWords},
    {R::Ignored, "pl", u"Godzina", L::PdfOtherWords},
    {R::Ignored, "ru", u"Время", L::PdfOtherWords},
    {R::Ignored, "pt", u"Hora", L::PdfOtherWords},
    // The interest rate in force, which savings accounts print on every row ("1,75 %").
    // English "Time" and "Rate" are not among them but among the whole titles below: a title
    // here is matched as a part of the line's words, and those stand inside too many others
    // ("Lifetime", "Corporate").
    {R::Ignored, "de", u"Zinssatz", L::PdfOtherWords},
    {R::Ignored, "fr", u"Taux", L::PdfOtherWords},
    {R::Ignored, "it", u"Tasso", L::PdfOtherWords},
    {R::Ignored, "es", u"Tipo interés", L::PdfOtherWords},
    {R::Ignored, "pt", u"Taxa", L::PdfOtherWords},
    // The bank's category of a row ("Groceries", "Lebensmittel") in a column of its own
    // between the text and the money: a word of the bank's own, no part of the text.
    {R::Ignored, "en", u"Category", L::PdfOtherWords},
    {R::Ignored, "de", u"Kategorie", L::PdfOtherWords},
    {R::Ignored, "fr", u"Catégorie", L::PdfOtherWords},
    {R::Ignored, "es", u"Categoría", L::PdfOtherWords},
    {R::Ignored, "it", u"Categoria", L::PdfOtherWords},
    {R::Ignored, "pl", u"Kategoria", L::PdfOtherWords},
    {R::Ignored, "ru", u"Категория", L::PdfOtherWords},
    {R::Ignored, "uk", u"Категорія", L::PdfOtherWords},
    // The rate between the amount in the currency paid and the amount the statement books.
    {R::Ignored, "en", u"Exchange rate", L::PdfOtherWords},
    {R::Ignored, "de", u"Wechselkurs", L::PdfOtherWords},
    {R::Ignored, "de", u"Kurs", L::PdfOtherWords},
    {R::Ignored, "es", u"Tipo de cambio", L::PdfOtherWords},
    {R::Ignored, "fr", u"Taux de change", L::PdfOtherWords},
    {R::Ignored, "it", u"Cambio", L::PdfOtherWords},
    {R::Ignored, "pl", u"Kurs wymiany", L::PdfOtherWords},
    // OwnAccountNumber
    {R::AccountWord, "de", u"Konto", L::OwnAccountNumber},
    {R::AccountWord, "de", u"Kontonummer", L::OwnAccountNumber},
    {R::AccountWord, "de", u"Auftragskonto", L::OwnAccountNumber},
    {R::AccountWord, "en", u"Account", L::OwnAccountNumber},
    {R::AccountWord, "en", u"Account Number", L::OwnAccountNumber},
    {R::AccountWord, "en", u"Account No", L::OwnAccountNumber},
    {R::AccountWord, "en", u"Account No.", L::OwnAccountNumber},
    {R::AccountWord, "en", u"Account #", L::OwnAccountNumber},
    {R::AccountWord, "es", u"Cuenta", L::OwnAccountNumber},
    {R::AccountWord, "es", u"Número de cuenta", L::OwnAccountNumber},
    {R::AccountWord, "es", u"Numero de cuenta", L::OwnAccountNumber},
    {R::AccountWord, "fr", u"Compte", L::OwnAccountNumber},
    {R::AccountWord, "fr", u"Numéro de compte", L::OwnAccountNumber},
    {R::AccountWord, "fr", u"N° de compte", L::OwnAccountNumber},
    {R::AccountWord, "fr", u"No de compte", L::OwnAccountNumber},
    {R::AccountWord, "it", u"Conto", L::OwnAccountNumber},
    {R::AccountWord, "it", u"Numero conto", L::OwnAccountNumber},
    {R::AccountWord, "it", u"Numero di conto", L::OwnAccountNumber},
    {R::AccountWord, "pl", u"Rachunek", L::OwnAccountNumber},
    {R::AccountWord, "pl", u"Numer rachunku", L::OwnAccountNumber},
    {R::AccountWord, "pl", u"Nr rachunku", L::OwnAccountNumber},
    {R::AccountWord, "pt", u"Conta", L::OwnAccountNumber},
    {R::AccountWord, "pt", u"Número da conta", L::OwnAccountNumber},
    {R::AccountWord, "pt", u"Numero da conta", L::OwnAccountNumber},
    {R::AccountWord, "ru", u"Счёт", L::OwnAccountNumber},
    {R::AccountWord, "ru", u"Счет", L::OwnAccountNumber},
    {R::AccountWord, "ru", u"Номер счёта", L::OwnAccountNumber},
    {R::AccountWord, "ru", u"Номер счета", L::OwnAccountNumber},
    {R::AccountWord, "uk", u"Рахунок", L::OwnAccountNumber},
    {R::AccountWord, "uk", u"Номер рахунку", L::OwnAccountNumber},
    // OwnAccountName
    {R::AccountWord, "en", u"Account Name", L::OwnAccountName},
    {R::AccountWord, "de", u"Kontoname", L::OwnAccountName},
    {R::AccountWord, "de", u"Kontobezeichnung", L::OwnAccountName},
    {R::AccountWord, "es", u"Nombre de cuenta", L::OwnAccountName},
    {R::AccountWord, "es", u"Nombre de la cuenta", L::OwnAccountName},
    {R::AccountWord, "fr", u"Nom du compte", L::OwnAccountName},
    {R::AccountWord, "fr", u"Intitulé du compte", L::OwnAccountName},
    {R::AccountWord, "it", u"Nome conto", L::OwnAccountName},
    {R::AccountWord, "pl", u"Nazwa rachunku", L::OwnAccountName},
    {R::AccountWord, "pt", u"Nome da conta", L::OwnAccountName},
    {R::AccountWord, "ru", u"Название счёта", L::OwnAccountName},
    {R::AccountWord, "ru", u"Название счета", L::OwnAccountName},
    {R::AccountWord, "uk", u"Назва рахунку", L::OwnAccountName},
    // PdfExactIgnored: the time of day and the rate in force, in the languages whose words
    // for them are short or common.
    {R::Ignored, "en", u"Time", L::PdfExactIgnored},
    {R::Ignored, "it", u"Ora", L::PdfExactIgnored},
    {R::Ignored, "uk", u"Час", L::PdfExactIgnored},
    {R::Ignored, "en", u"Rate", L::PdfExactIgnored},
    {R::Ignored, "en", u"Interest rate", L::PdfExactIgnored},
    {R::Ignored, "pl", u"Oprocentowanie", L::PdfExactIgnored},
    {R::Ignored, "ru", u"Ставка", L::PdfExactIgnored},
    {R::Ignored, "uk", u"Ставка", L::PdfExactIgnored},
    // PdfOriginalAmount: the amount in the currency paid, beside the amount in the account's
    // currency that the statement books; a title naming the foreign currency alone
    // ("Fremdwährung", "Divisa") titles it where it stands over amounts.
    {R::OriginalAmount, "en", u"Original amount", L::PdfOriginalAmount},
    {R::OriginalAmount, "en", u"Foreign amount", L::PdfOriginalAmount},
    {R::OriginalAmount, "en", u"Amount in original currency", L::PdfOriginalAmount},
    {R::OriginalAmount, "en", u"Foreign currency amount", L::PdfOriginalAmount},
    {R::OriginalAmount, "de", u"Originalbetrag", L::PdfOriginalAmount},
    {R::OriginalAmount, "de", u"Betrag in Originalwährung", L::PdfOriginalAmount},
    {R::OriginalAmount, "de", u"Betrag in Fremdwährung", L::PdfOriginalAmount},
    {R::OriginalAmount, "de", u"Fremdwährungsbetrag", L::PdfOriginalAmount},
    {R::OriginalAmount, "de", u"Fremdwährung", L::PdfOriginalAmount},
    {R::OriginalAmount, "de", u"Originalwährung", L::PdfOriginalAmount},
    {R::OriginalAmount, "es", u"Importe original", L::PdfOriginalAmount},
    {R::OriginalAmount, "es", u"Importe en divisa", L::PdfOriginalAmount},
    {R::OriginalAmount, "es", u"Importe divisa", L::PdfOriginalAmount},
    {R::OriginalAmount, "es", u"Importe en moneda original", L::PdfOriginalAmount},
    {R::OriginalAmount, "fr", u"Montant en devise", L::PdfOriginalAmount},
    {R::OriginalAmount, "fr", u"Montant devise", L::PdfOriginalAmount},
    {R::OriginalAmount, "fr", u"Montant d origine", L::PdfOriginalAmount},
    {R::OriginalAmount, "fr", u"Montant original", L::PdfOriginalAmount},
    {R::OriginalAmount, "it", u"Importo originale", L::PdfOriginalAmount},
    {R::OriginalAmount, "it", u"Importo in valuta", L::PdfOriginalAmount},
    {R::OriginalAmount, "it", u"Importo valuta", L::PdfOriginalAmount},
    {R::OriginalAmount, "it", u"Importo in divisa", L::PdfOriginalAmount},
    {R::OriginalAmount, "pl", u"Kwota oryginalna", L::PdfOriginalAmount},
    {R::OriginalAmount, "pl", u"Kwota w walucie", L::PdfOriginalAmount},
    {R::OriginalAmount, "pl", u"Kwota w walucie oryginalnej", L::PdfOriginalAmount},
    {R::OriginalAmount, "pt", u"Montante original", L::PdfOriginalAmount},
    {R::OriginalAmount, "pt", u"Valor original", L::PdfOriginalAmount},
    {R::OriginalAmount, "pt", u"Montante em divisa", L::PdfOriginalAmount},
    {R::OriginalAmount, "pt", u"Valor em divisa", L::PdfOriginalAmount},
    {R::OriginalAmount, "ru", u"Сумма в валюте операции", L::PdfOriginalAmount},
    {R::OriginalAmount, "ru", u"Сумма в валюте", L::PdfOriginalAmount},
    {R::OriginalAmount, "uk", u"Сума в валюті операції", L::PdfOriginalAmount},
    {R::OriginalAmount, "uk", u"Сума в валюті", L::PdfOriginalAmount},
};

// The number of list values, taken from the enumerator PdfOriginalAmount, which therefore has to
// stay the last one of TTitleList. TitleList indexes an array of this size with the enumerator's
// value, so a list declared behind PdfOriginalAmount would index past the end until this line
// names the new last one.
constexpr std::size_t kListCount = std::size_t(L::PdfOriginalAmount) + 1;
// The same count for roles, resting on OriginalAmount being the last enumerator of TTitleRole;
// TitleListOfRole indexes its array with the role's value.
constexpr std::size_t kRoleCount = std::size_t(R::OriginalAmount) + 1;

// The lists are texts of quoted titles, their own quotes doubled, joined by commas. They
// are needed by every start-up, so the compiler writes them from the table and the program
// reads them where they lie.
constexpr bool SameTitle(const char16_t* a, const char16_t* b) {
  // Walks both titles while they agree and the first has not ended. The second needs no test for
  // its end: if it ends earlier, its terminator differs from the first title's unit and the loop
  // stops there.
  for (; *a && *a == *b; ++a, ++b) {
  }
  // The units where the walk stopped decide. They are equal only when both titles ended together:
  // for "DATE" against "DATE OF" the walk stops at the terminator of the first, which is compared
  // with a blank, so the titles differ. The comparison heeds case, so "DATUM" and "Datum" count as
  // two titles.
  return *a == *b;
}

// Whether a row names its role for every reader; the sheet titles name it only for the
// delimited-text reader, which finds them in their own list.
constexpr bool NamesRole(const TTitleWord& w) { return w.List != L::SheetCredit && w.List != L::SheetDebit; }

// Whether row i is part of list k; by role, a title is taken only at its first row of the
// role, as TitlesOfRole gives them.
template <bool ByRole, std::size_t K>
constexpr bool TakesRow(std::size_t i) {
  // K is a number of TTitleRole when ByRole is set and a number of TTitleList otherwise.
  // JoinedLength, Joined, RowCount and Rows all ask this one test, which is what keeps a list's
  // text length, its text and its row numbers in step; a selection rule changed here changes all
  // of them together.
  const TTitleWord& w = kTitleWords[i];
  // Decided while the template is instantiated, so the role test with its scan of the earlier rows
  // is no part of the list variant.
  if constexpr (ByRole) {
    // Rows of SheetCredit and SheetDebit carry the roles Credit and Debit, yet they are refused
    // here: "Income" is in the text of SheetCredit but not in the one of the role Credit.
    if (std::size_t(w.Role) != K || !NamesRole(w)) return false;
    // Looks for the same title in an earlier row that would have been taken for this role. "DATE"
    // is taken at the first row of the table and refused at its later rows under DateShort,
    // DateAlt and HeaderDateWords. The language is not compared, so "Saldo final" counts once for
    // Spanish and Portuguese. An earlier row of another role, or of a sheet list, does not stand
    // in the way. The scan grows with the square of the table, but it costs the compiler's time,
    // not the program's.
    for (std::size_t j = 0; j < i; ++j)
      if (std::size_t(kTitleWords[j].Role) == K && NamesRole(kTitleWords[j]) &&
          SameTitle(kTitleWords[j].Title, w.Title))
        return false;
    // No earlier row of the role has the title, so this row stands for it, and the role's titles
    // come out in the order of their first rows.
    return true;
  } else {
    // A list takes each row that names it, repeats included: "SERIAL NO" stands twice in Check and
    // is taken twice. Dropping repeats here would shift the positions of the titles behind them.
    return std::size_t(w.List) == K;
  }
}

// Counts the units Joined will write, since the size of its array has to be known before it is
// filled. Both must go through the same rows with the same quoting: too small a count would make
// Joined write outside its array, which a constant evaluation refuses to compile, and too large a
// count would leave zero units at the end of the text.
template <bool ByRole, std::size_t K>
constexpr std::size_t JoinedLength() {
  // Counts without the terminator. The AccountType list has "ACCOUNT TYPE" with 12 units and "Тип
  // счета" with 9, so the sum is 2 + 12 for the first and 3 + 9 for the second, 26 in all.
  std::size_t n = 0;
  // Tells the first title taken from the later ones. The row number cannot tell it, because the
  // first row of a list is seldom row 0 of the table.
  bool first = true;
  for (std::size_t i = 0; i < std::size(kTitleWords); ++i) {
    // Skipped rows leave the flag as it is, so the first title that is really taken is the one
    // counted without a comma.
    if (!TakesRow<ByRole, K>(i)) continue;
    // Two quotes around the first title; two quotes and the comma before it for each later one.
    n += first ? 2 : 3;
    first = false;
    // A quote inside a title counts twice because Joined writes it doubled, the way quoted fields
    // of comma-separated text keep their own quotes.
    for (const char16_t* c = kTitleWords[i].Title; *c; ++c) n += *c == u'"' ? 2 : 1;
  }
  // Stays 0 when no row is taken; Joined then has an array of one unit, the case ListText tells
  // apart by its size.
  return n;
}

// Writes the text of one list or role, such as "ACCOUNT TYPE","Тип счета" with the quotes as part
// of the text. The titles go in as the table spells them, with their case, blanks and dots; the
// upper-casing and dropping of units happens only in the phrases made by MakePhrases.
template <bool ByRole, std::size_t K>
constexpr std::array<char16_t, JoinedLength<ByRole, K>() + 1> Joined() {
  // The braces fill the array with zeros, and the loop writes one unit less than its size, so the
  // last unit remains as the terminator without being written.
  std::array<char16_t, JoinedLength<ByRole, K>() + 1> out{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < std::size(kTitleWords); ++i) {
    if (!TakesRow<ByRole, K>(i)) continue;
    // The write position serves as the test for the first title: each title taken writes at least
    // its opening quote, so n is above 0 from the second title on. This has to agree with the 2 or
    // 3 units that JoinedLength adds.
    if (n > 0) out[n++] = u',';
    out[n++] = u'"';
    for (const char16_t* c = kTitleWords[i].Title; *c; ++c) {
      // Writes the extra quote before a quote that is part of the title, so a reader of the text
      // does not take it for the end of the title. JoinedLength has counted both.
      if (*c == u'"') out[n++] = u'"';
      out[n++] = *c;
    }
    out[n++] = u'"';
  }
  // At this point n equals the length counted by JoinedLength, and the unit at n is the zero left
  // from the initialisation.
  return out;
}

// One constant for each pair of ByRole and K that is used. It is a variable and not just a call of
// Joined because ListText makes strings that point at the units: they need an object that lives as
// long as the program, which a function's result would not be.
template <bool ByRole, std::size_t K>
constexpr auto kJoined = Joined<ByRole, K>();

// The list as a text over the compiler's storage: a copy of each of the few dozen lists,
// each of a size of its own, would cost a one-row conversion more than its row (every size
// takes a fresh page of the allocator). A caller that asks such a text for a terminated
// buffer gets a copy of its own, which matches the same as the list.
template <std::size_t N>
QString ListText(const std::array<char16_t, N>& joined) {
  // An array of one unit holds the terminator alone, which means that no row was taken. Such a
  // list gives an empty text made by Qt itself, not a string laid over the array.
  if constexpr (N == 1) {
    return QStringList().join(u',');
  } else {
    // fromRawData keeps the pointer and copies nothing, so the array has to outlive the string and
    // its shared copies. That holds for constexpr variables at namespace scope, the arguments used
    // here; a local or temporary array would leave the string pointing at freed storage. The cast
    // works on the units as they lie, a QChar being one UTF-16 unit, and N - 1 keeps the
    // terminator out of the string's length.
    return QString::fromRawData(reinterpret_cast<const QChar*>(joined.data()), qsizetype(N - 1));
  }
}

// The phrases TMatchHelper takes from a list's text, made by the compiler as well: every
// start-up matches titles against these lists, and taking their texts apart is most of the
// cost of building them. A phrase is its title upper-cased without blanks and dots.

// The rows a list takes, in its order.
template <bool ByRole, std::size_t K>
constexpr std::size_t RowCount() {
  // Gives Rows the size of its array, which has to be a constant before the numbers can be
  // collected. The Check list takes 21 rows because "SERIAL NO" stands in it twice, while the role
  // Check takes 20.
  std::size_t n = 0;
  // The bool from TakesRow adds 1 for a row that is taken and 0 for another.
  for (std::size_t i = 0; i < std::size(kTitleWords); ++i) n += TakesRow<ByRole, K>(i);
  // The result is also the number of phrases of the list, since MakePhrases makes one phrase for
  // each row number.
  return n;
}

// Turns the test of TakesRow into a list of row numbers, so the steps that follow go through the
// chosen rows directly and a group can string several such lists together.
template <bool ByRole, std::size_t K>
constexpr std::array<std::size_t, RowCount<ByRole, K>()> Rows() {
  // Has exactly as many places as the loop fills, because RowCount asks the same test over the
  // same table. The values are indexes into kTitleWords, so they change whenever a row is inserted
  // above; nothing may keep them outside these constants.
  std::array<std::size_t, RowCount<ByRole, K>()> rows{};
  std::size_t n = 0;
  // Goes through the whole table and not just one block of it, because the rows of a list need not
  // stand side by side: MoreDate has further rows behind BalanceOnDateRow, and they are collected
  // here after those of its first block. The numbers come out ascending, which is the same order
  // in which Joined writes the titles.
  for (std::size_t i = 0; i < std::size(kTitleWords); ++i)
    if (TakesRow<ByRole, K>(i)) rows[n++] = i;
  // Each place is filled here, so no zero from the initialisation is left that would read as row
  // 0, the first "DATE" of the table.
  return rows;
}

// A named constant with static storage, because MakePhrases takes its rows by reference as a
// template argument and such a reference needs an object of that kind. It also lets GroupRows
// reuse the row numbers found for the single lists.
template <bool ByRole, std::size_t K>
constexpr auto kRows = Rows<ByRole, K>();

// The rows of a group: those of its lists one after the other. An empty list would leave an
// empty phrase between its neighbours in the joined text.
template <TTitleList... Lists>
constexpr auto GroupRows() {
  // Checks each list of the group by its count of rows and stops the build if one has none. So a
  // list has to have its first row in the table before it can be named in a group.
  static_assert(((RowCount<false, std::size_t(Lists)>() > 0) && ...));
  // The sum of the row counts of the lists named. A title that stands in two of them is counted in
  // both: nothing in a group removes repeats, not even between lists.
  std::array<std::size_t, (RowCount<false, std::size_t(Lists)>() + ...)> rows{};
  // Where the next list's rows begin. The fold below runs from left to right and moves n on after
  // each copy, so the lists follow in the order of the template arguments. For
  // kExactHeaderWordRows the starts are 0, 6, 12 and 21, and the end is 27.
  std::size_t n = 0;
  ((std::copy(kRows<false, std::size_t(Lists)>.begin(), kRows<false, std::size_t(Lists)>.end(), rows.begin() + n),
    n += kRows<false, std::size_t(Lists)>.size()),
   ...);
  // The numbers ascend within one list but not across the group: the order of the arguments
  // decides there, not the order of the table. RowsText and MakePhrases both follow the order
  // given here.
  return rows;
}

// The two description lists in one, head before tail. Titles that stand in both, such as "DETAILS"
// and "MEMO", are in the group twice, once in each part.
constexpr auto kDescriptionRows = GroupRows<L::DescriptionHead, L::DescriptionTail>();
// Titles of columns that hold money: debit, credit, amount and balance. Debit comes first here
// although the table has the Credit rows above the Debit rows; the order is that of the arguments.
constexpr auto kMoneyRows = GroupRows<L::Debit, L::Credit, L::Amount, L::Balance>();
// Titles from eleven lists that cover the columns of a table's header line. Only whole lists can
// be put in, so a word added to any of these lists also becomes a word of this group, in its text
// and in its phrases.
constexpr auto kHeaderWordRows =
    GroupRows<L::Date, L::HeaderDateWords, L::Amount, L::Debit, L::Credit, L::DescriptionHead, L::TypeWords, L::Payee,
              L::CategoryWords, L::Check, L::Balance>();
// The further titles of the lists whose names begin with More, kept as a group apart from the one
// above. A row added to MoreDate anywhere in the table joins it without a change here.
constexpr auto kMoreHeaderWordRows = GroupRows<L::MoreDate, L::MoreCredit, L::MoreDebit, L::MoreAmount,
                                               L::MoreBalance, L::MorePayee, L::MoreDescription>();
// The short or common words such as "In", "Out" and "Af", with the sheet titles behind them. This
// takes the rows by list, so the sheet titles are in it although the lists by role leave them out.
constexpr auto kExactHeaderWordRows = GroupRows<L::ExactCredit, L::ExactDebit, L::SheetCredit, L::SheetDebit>();

// Reached only for a unit the upper-casing below does not know: a title holding one stops
// the build, so a new letter is added here rather than matched wrongly.
char16_t UnitWithoutKnownUpperCase(char16_t c) { return c; }

// QChar::toUpper of the units the titles hold (Latin-1, Latin Extended-A, Cyrillic, and
// ideographs, which have no case); the tests hold the phrases to TMatchHelper's own.
constexpr char16_t UpperOf(char16_t c) {
  // ASCII is settled first: a to z lie 32 above their capitals, and everything else below 0x80,
  // digits, blanks and signs included, is returned as it is.
  if (c < 0x80) return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
  // 0xD7 lies among the Latin-1 capitals but is the multiplication sign, so it is left to fall
  // through to the end. The sharp s at 0xDF has no capital of a single unit, and QChar::toUpper
  // also gives it back unchanged.
  if (c >= 0xC0 && c <= 0xDF && c != 0xD7) return c;  // capitals and sharp s
  // Latin-1 small letters lie 0x20 above their capitals: é at 0xE9 gives É at 0xC9. The division
  // sign at 0xF7 is kept out, and so is ÿ at 0xFF, whose capital is not in this block; both would
  // reach the last line of the function.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 0x20);
  const bool oddLower = (c >= 0x100 && c <= 0x137 && c != 0x130 && c != 0x131) || (c >= 0x14A && c <= 0x177);
  // In these stretches the small letter is the even one: ń at 0x144 belongs to Ń at 0x143, and ż
  // at 0x17C to Ż at 0x17B. Units outside both sets of stretches, such as 0x138, 0x149, 0x178 and
  // 0x17F, have no neighbour as their other case.
  const bool evenLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  // One test serves both kinds, since at most one of the flags is set. A unit is a small letter
  // when its being odd agrees with oddLower, and its capital is then one below. For ę, odd and
  // oddLower are both true, giving 0x118; for ń both are false, giving 0x143. For the capital Ž at
  // 0x17D odd is true and oddLower false, so it is returned unchanged.
  if (oddLower || evenLower) return (c % 2 == 1) == oddLower ? char16_t(c - 1) : c;
  // Cyrillic capitals: the basic letters from 0x410 and, before them, the row from 0x400 with
  // letters such as Ё and І.
  if (c >= 0x400 && c <= 0x42F) return c;
  // The basic small letters а to я lie 0x20 above their capitals, so "Дата" becomes "ДАТА".
  if (c >= 0x430 && c <= 0x44F) return char16_t(c - 0x20);
  // The small letters of the extra row lie 0x50 above theirs, not 0x20: ё at 0x451 gives Ё at
  // 0x401, and the Ukrainian і at 0x456 gives І at 0x406. Using the distance of the basic letters
  // here would turn them into other letters.
  if (c >= 0x450 && c <= 0x45F) return char16_t(c - 0x50);
  // The range of the common ideographs, which holds the units of titles such as "日付" and "支払総額".
  if (c >= 0x4E00 && c <= 0x9FFF) return c;
  // Signs written for "number" after an N or alone: the ordinal indicators, the degree sign
  // and the numero sign have no case.
  if (c == 0xAA || c == 0xBA || c == 0xB0 || c == 0x2116) return c;
  // The function called here is not constexpr, so a constant evaluation that gets this far is an
  // error and the build fails at the phrase being made. A title with a letter such as ÿ or the
  // Ukrainian ґ at 0x491 would end here; its rule has to be added above, with the result
  // QChar::toUpper gives.
  return UnitWithoutKnownUpperCase(c);
}

// As the matcher takes a list's phrases apart: blanks and the noise of titles (told from
// the unit as written) dropped; no title is of noise alone, which the matcher would keep.
constexpr bool KeptInPhrase(char16_t written) {
  // Upper-casing comes first so that each unit of a title passes through UpperOf, and one that it
  // does not know is noticed even if the noise test would have dropped it.
  const char16_t upper = UpperOf(written);
  // Drops the blank and the dot, and whatever TMatchHelper itself calls noise, by asking its own
  // function and not a copy of its rule. The noise test gets the unit as written, since the
  // capital may be judged differently. PhraseUnits and MakePhrases both decide by this result and
  // have to go on sharing it.
  return upper != u' ' && upper != u'.' && !TMatchHelper::IsPhraseNoiseUnit(written);
}

// Counts the units that remain of all the given titles together, which fixes the size of the
// storage MakePhrases fills. For TypeWords it is 15 for TRANSACTIONTYPE, 4 for TYPE and 7 for
// GSTTYPE, 26 in all.
template <std::size_t N>
constexpr std::size_t PhraseUnits(const std::array<std::size_t, N>& rows) {
  // One sum over all rows, with nothing added between titles: the phrases are stored end to end,
  // and their borders are kept in TPhraseData::Ends.
  std::size_t n = 0;
  for (const std::size_t row : rows)
    for (const char16_t* c = kTitleWords[row].Title; *c; ++c) n += KeptInPhrase(*c);
  // The value becomes a template argument of TPhraseData, so lists with different totals have
  // phrase data of different types.
  return n;
}

// Storage for the phrases of one list, role or group, sized exactly by the compiler. The units of
// all phrases lie in one run without separators, and Ends, Bits and MaxLength describe them by
// phrase number. The numbers follow the order of the titles in the joined text, so phrase p and
// title p must come from the same row.
template <std::size_t Count, std::size_t UnitCount>
struct TPhraseData {
  // One more of each, so an empty list has storage too.
  std::array<char16_t, UnitCount + 1> Units{};
  // Ends[p] is the place just behind the last unit of phrase p, and so also the start of phrase p
  // + 1; phrase 0 starts at 0. For TypeWords the ends are 15, 19 and 26, so TYPE lies from 15 up
  // to 19. The additional place at the end of the array stays 0 and is not an end.
  std::array<std::size_t, Count + 1> Ends{};
  // For each phrase a set of the units it holds, squeezed into 64 bits by the lowest six bits of
  // each unit. The same additional place as in Ends stays unused.
  std::array<std::uint64_t, Count + 1> Bits{};
  // The number of units in the longest phrase, counted after blanks, dots and noise are dropped.
  // It stays 0 for a list without rows.
  std::size_t MaxLength = 0;

  // A list's text ends with the quote closing its last title.
  TPhraseTable Table() const {
    // Hands out pointers into this object, not copies of its arrays, so it may be called only on
    // phrase data that lives as long as the table is used; the constexpr variables below do. Count
    // is passed without the additional places. The last value is true exactly when there is a
    // title at all, as the text of an empty list has no closing quote to end with.
    return TPhraseTable{Units.data(), Ends.data(), Bits.data(), Count, MaxLength, Count > 0};
  }
};

// Builds the phrase data from a set of row numbers, the counterpart of Joined and RowsText, which
// make the text from the same rows. Rows is a template argument, not a parameter, because its size
// and the unit count are needed as constants for the type of the result.
template <const auto& Rows>
constexpr auto MakePhrases() {
  // Counts the units first through PhraseUnits and then fills the arrays below; both steps pass
  // each unit through KeptInPhrase, so Units is filled up to its additional last place.
  TPhraseData<Rows.size(), PhraseUnits(Rows)> data{};
  // The write position in Units. It runs on through all phrases and is not set back between them,
  // which is what lets Ends hold absolute positions.
  std::size_t w = 0;
  // One turn for each row number, repeats included, so a title that stands twice also gives two
  // phrases and the numbering stays that of the text.
  for (std::size_t p = 0; p < Rows.size(); ++p) {
    // Remembers where this phrase begins, needed only for its length, since the start can
    // otherwise be read from the end before it.
    const std::size_t from = w;
    // Begins empty for each phrase; carrying bits over from the last one would claim units this
    // phrase does not hold.
    std::uint64_t bits = 0;
    for (const char16_t* c = kTitleWords[Rows[p]].Title; *c; ++c) {
      // A dropped unit leaves no trace in the units, the set of bits or the length. From "F.
      // Valor" the dot and the blank go, so its phrase begins with FV.
      if (!KeptInPhrase(*c)) continue;
      // The phrase keeps the capital although the test above was made on the unit as written:
      // "Währung" is stored as WÄHRUNG.
      const char16_t u = UpperOf(*c);
      data.Units[w++] = u;
      // Units that are 64 apart, or a multiple of it, share a bit: Latin P at 0x50 and Cyrillic А
      // at 0x410 both set bit 16. A clear bit therefore proves that a unit is not in the phrase,
      // while a set bit only says that it may be. REF sets bits 18, 5 and 6, which gives 0x40060.
      bits |= std::uint64_t(1) << (u & 63);
    }
    // Written after the units of the phrase, so it is one past the last of them. For AccountType
    // the ends are 11 for ACCOUNTTYPE and 19 after the 8 units of ТИПСЧЕТА.
    data.Ends[p] = w;
    // Stored under the same number as the end, so both describe the same phrase.
    data.Bits[p] = bits;
    // Compares the units kept, not the length of the title as printed: "ACCOUNT TYPE" counts 11
    // here, not 12.
    data.MaxLength = std::max(data.MaxLength, w - from);
  }
  // The finished data goes into a constexpr variable at each use below, so the whole loop runs in
  // the compiler and a title with an unknown letter shows up as a build error, not as a wrong
  // match.
  return data;
}

// The phrases of one list or role, under the same two arguments as kJoined. JoinedLists pairs the
// two by these arguments, so a text cannot get the phrases of another list.
template <bool ByRole, std::size_t K>
constexpr auto kPhrases = MakePhrases<kRows<ByRole, K>>();

// Makes the texts of all lists, or of all roles, in one go. The index sequence runs from 0 to the
// count less one, so the place of a text in the array is the number of its enumerator, which is
// what the accessors rely on. One call instantiates the text and phrase constants for each of
// these numbers.
template <bool ByRole, std::size_t... K>
std::array<QString, sizeof...(K)> JoinedLists(std::index_sequence<K...>) {
  // All strings exist before the fold below registers a phrase table for each of them. The
  // registration gets the very strings that are handed out later, and a list without rows is
  // registered as well, with a count of 0.
  std::array<QString, sizeof...(K)> lists{ListText(kJoined<ByRole, K>)...};
  (TMatchHelper::AddPhraseTable(lists[K], kPhrases<ByRole, K>.Table()), ...);
  // Moving the array to its static does not move the units: the strings made by fromRawData go on
  // pointing at the kJoined constants.
  return lists;
}

// Phrases of the description group. Each of these five constants is paired by name with a text
// constant further down, and both have to be made from the same rows constant.
constexpr auto kDescriptionPhrases = MakePhrases<kDescriptionRows>();
// The phrases follow the order debit, credit, amount, balance, as kMoneyRows has them.
constexpr auto kMoneyPhrases = MakePhrases<kMoneyRows>();
// Made anew from the titles, not put together from the kPhrases of the lists, because the ends
// have to count on through the whole group.
constexpr auto kHeaderWordPhrases = MakePhrases<kHeaderWordRows>();
// Its titles bring in most of the non-ASCII letters, Cyrillic, Polish and Hungarian ones among
// them, so the rules of UpperOf are exercised here at build time.
constexpr auto kMoreHeaderWordPhrases = MakePhrases<kMoreHeaderWordRows>();
// Holds 27 phrases, some of only two units such as IN, AF and UT; they are stored like the others,
// with nothing in the data that marks them as needing a whole match.
constexpr auto kExactHeaderWordPhrases = MakePhrases<kExactHeaderWordRows>();

// A group's text: its lists' texts joined by commas, which are its rows quoted one after
// the other, so the compiler writes it from the rows as it writes a list.
template <const auto& Rows>
constexpr std::size_t RowsTextLength() {
  // Three units for each title, its two quotes and a comma, less the comma that the first title
  // does not have. For two titles this is 5, the same as the 2 + 3 of JoinedLength. Without the
  // test for 0 rows the subtraction would wrap around, as the type is unsigned.
  std::size_t n = Rows.size() == 0 ? 0 : Rows.size() * 3 - 1;
  // Adds the titles themselves, again with each quote inside a title counted twice, to match what
  // RowsText writes.
  for (const std::size_t row : Rows)
    for (const char16_t* c = kTitleWords[row].Title; *c; ++c) n += *c == u'"' ? 2 : 1;
  // Leaves the terminator out, as JoinedLength does; RowsText adds the one unit for it.
  return n;
}

// Writes the text of a group in the very form Joined gives a list, but from row numbers and not
// from a test on each row of the table. A change to the quoting in one of the two has to be made
// in the other and in both length counts, or the lists and the groups would be read differently.
template <const auto& Rows>
constexpr std::array<char16_t, RowsTextLength<Rows>() + 1> RowsText() {
  // Filled with zeros, so the unit behind the text is its terminator.
  std::array<char16_t, RowsTextLength<Rows>() + 1> out{};
  std::size_t n = 0;
  // Follows the row numbers in the order GroupRows has put them, so a list's titles stay together
  // in the text even where the table has them apart.
  for (const std::size_t row : Rows) {
    // As in Joined, the position itself tells whether a title has already been written, and the
    // comma goes in only from the second one on.
    if (n > 0) out[n++] = u',';
    out[n++] = u'"';
    for (const char16_t* c = kTitleWords[row].Title; *c; ++c) {
      // Doubles a quote of the title's own; RowsTextLength has already reserved the second unit.
      if (*c == u'"') out[n++] = u'"';
      out[n++] = *c;
    }
    out[n++] = u'"';
  }
  // The text fills the array up to its terminator, and ListText later takes its length from the
  // size of the array without searching for the end.
  return out;
}

// Static storage for the text of the description group, made from the same rows as
// kDescriptionPhrases. The string that TitleGroup returns points at these units.
constexpr auto kDescriptionText = RowsText<kDescriptionRows>();
// Goes with kMoneyPhrases: title p in this text is phrase p there.
constexpr auto kMoneyText = RowsText<kMoneyRows>();
// Goes with kHeaderWordPhrases. The titles of its eleven lists are written here a second time,
// apart from the texts of the single lists in kJoined.
constexpr auto kHeaderWordText = RowsText<kHeaderWordRows>();
// Goes with kMoreHeaderWordPhrases. It keeps the titles in mixed case as the table spells them;
// only the phrases are upper-cased.
constexpr auto kMoreHeaderWordText = RowsText<kMoreHeaderWordRows>();
// Goes with kExactHeaderWordPhrases, and begins with the title "Bij", the first row of
// ExactCredit.
constexpr auto kExactHeaderWordText = RowsText<kExactHeaderWordRows>();

// Makes the string of a group and registers its phrases, as JoinedLists does for lists and roles.
// The three sizes are deduced independently, so the compiler does not notice a text passed with
// the phrases of another group: the caller has to name a pair made from the same rows.
template <std::size_t N, std::size_t C, std::size_t U>
QString GivenPhrases(const std::array<char16_t, N>& joined, const TPhraseData<C, U>& phrases) {
  // Lies over the constant passed in, without a copy, so that constant has to live as long as the
  // program.
  const QString text = ListText(joined);
  // Has to come before the text is given to anyone, so that the matcher has the ready-made phrases
  // by the time the text is first used.
  TMatchHelper::AddPhraseTable(text, phrases.Table());
  // The returned string shares the units of the one that was registered.
  return text;
}

}  // namespace

// A view of the whole table in its own order, with the repeats and the sheet titles that the texts
// by role leave out. It copies nothing and stays valid for the whole run, as the table has static
// storage.
std::span<const TTitleWord> TitleWords() { return kTitleWords; }

// Gives the text of one list, with its repeats. The reference stays valid until the statics are
// destroyed at the end of the program.
const QString& TitleList(TTitleList list) {
  // The first call makes and registers all lists, whichever one is asked for; later calls only
  // index. The language guarantees that a local static is initialised once even when threads call
  // at the same time, the others waiting until it is done.
  static const std::array<QString, kListCount> lists = JoinedLists<false>(std::make_index_sequence<kListCount>());
  // The enumerator's value is the index and is not checked, so only named values of TTitleList up
  // to PdfOriginalAmount may be passed.
  return lists[std::size_t(list)];
}

// Gives the joined text of several lists at once, so a caller can match a title against the whole
// group in one go. The groups are built on the first call here and do not need TitleList to have
// been called before.
const QString& TitleGroup(TTitleGroup group) {
  // The places in this array are the values of TTitleGroup: description, money, header words, more
  // header words and exact header words, from 0 to 4. A new group needs its entry at the place of
  // its enumerator, with the size raised, and a reordering on one side alone would hand out the
  // wrong text. The pairs of text and phrases on each line belong together.
  static const std::array<QString, 5> groups = {
      GivenPhrases(kDescriptionText, kDescriptionPhrases),
      GivenPhrases(kMoneyText, kMoneyPhrases),
      GivenPhrases(kHeaderWordText, kHeaderWordPhrases),
      GivenPhrases(kMoreHeaderWordText, kMoreHeaderWordPhrases),
      GivenPhrases(kExactHeaderWordText, kExactHeaderWordPhrases),
  };
  // Not checked against the size of 5; the value has to be one of the groups that have an entry
  // above.
  return groups[std::size_t(group)];
}

// Builds the titles of a role as separate strings at run time, going through the whole table on
// each call. It follows the same rules as TakesRow with ByRole set, so its result and the text of
// TitleListOfRole must be kept the same when either is changed.
QStringList TitlesOfRole(TTitleRole role) {
  QStringList titles;
  for (const TTitleWord& w : kTitleWords) {
    // Leaves out the sheet titles as the compile-time selection does, so "Gastos" is not among the
    // titles of the role Debit. The list of the row does not matter otherwise: the role Type also
    // gets "CARD" from PdfOtherWords.
    if (w.Role != role || !NamesRole(w)) continue;
    // Reads up to the terminator and makes a string of its own, so the result does not depend on
    // the table's storage.
    const QString title = QString::fromUtf16(w.Title);
    // Keeps the first of equal titles, so the order is that of their first rows. The comparison
    // heeds case: "Dépôt", which stands twice in the Credit list, is given once, while "Crédit"
    // and "CRÉDIT" are both kept.
    if (!titles.contains(title)) titles.append(title);
  }
  // Empty when no row has the role, where TitleListOfRole gives an empty text.
  return titles;
}

// The quoted text of a role, for callers that match against it and do not need the separate
// titles. A role can draw on several lists: the one for AccountWord takes "VENDOR" from its own
// list, "Konto" from PdfReferenceWords and "Kontoname" from OwnAccountName.
const QString& TitleListOfRole(TTitleRole role) {
  // Each role's titles in table order, each once, as TitlesOfRole gives them.
  static const std::array<QString, kRoleCount> lists = JoinedLists<true>(std::make_index_sequence<kRoleCount>());
  // The role's value is the index, unchecked as in TitleList; the array has a place for each value
  // up to OriginalAmount.
  return lists[std::size_t(role)];
}
