#include "statement/text/columnmatches.h"
// Each list is one literal, so no list depends on the initialisation of another.
#define TV_DESCRIPTION_HEAD \
  uR"~("DETAILS","DESCRIPTION","MEMO","NARRATIVE","Merchant Name","SOURCE","LOCATION","TRANSACTION","beskrywing","eskrivning","HISTÓRICO","PARTICULARS","ACTIVITY DESCRIPTION","Payment type and details","Nome do","Favorecido","Libell","Merchant Name or Transaction Description","TEXT","DESCRIZIONE","Descripción","DESCRIPCION","ACTIVITY","DESCRIÇÃO","Transaktion","Lançamento","descrição")~"
#define TV_DESCRIPTION_TAIL \
  uR"~("DETAILS","DESCRIPTION","MEMO","NARRATIVE","Merchant Name","SOURCE","LOCATION","TRANSACTION","beskrywing","HISTÓRICO","Histórico","PARTICULARS","Descrição","ACTIVITY DESCRIPTION","Payment type and details","Payments Credits","Purchases Cash Advances","Favorecido","DESCRIPCI","Omschrijving","Libell","Destination","MERCHANT NAME OR TRANSACTION DESCRIPTION","eskrivning","TEXT","DESCRIZIONE","Popis transakce","Descripción","PAYMENT PURPOSE","ACTIVITY","Transaktion","TRANSACTION DESCRIPTION","DETAIL","ADDITIONAL","Lançamento","KETERANGAN","DESC","Buchungstext","Opération","Paaiškinimai","Közlemény")~"
#define TV_DATE_COLUMN_MATCHES \
  uR"~("DATE","DATUM","POST","TRANS","DIA","Data Mov","Data do","DATE OF TRANSACTION","POST DATE","EFF DATE","DATE OF","DATE OF TRANSACTION","OKFDATUM","COMPLETIONTIME","MMDD","MMJJ","TRANSACTION DATE","POSTING DATE","DATE OF TRANSACTION","TRANSACTION DATE","ENTRY DATE","VALUEDATE","OKFDATUM","Dt balancete","Dt. movimento","DATA","DATE DE L'OPÉRATION","DATE D'INSCRIPTION","POSTED","DATEDE","EFFECTIVE","TRANS DATE","OKFDATUM","Дата","日付","TXN DATE","BOKFDATUM","FECHA","OKFDATUM","EFF DATE","DATE PAID","TRANSMMDD","RECEIVED BY US","DUE DATE","Dt. Contábil","DATE POSTED","Buchungsdatum","Valutadatum","VALUATIONDATE","FECHAPROC","FECHAVALOR","FECHATRANS","FECHAENTRADA","COMPLETIONTIME","MMJJ","MMDD","CHKDATE","TRANSA_DATE")~"
#define TV_DATE_COLUMN_SHORT_MATCHES \
  uR"~("DATE","DATUM","DIA","Data Mov","Data do","data","DATE DE","BOKFDATUM","OKFDATUM","EFF","TRANS","FECHA","MMDD","EFFECT","Txn","DtContábil","COMPLETIONTIME","MMJJ")~"
#define TV_DATE_COLUMN_ALT_MATCHES \
  uR"~("DATE","DATUM","DIA","Data Mov","Data do","DATE DE","BOKFDATUM","OKFDATUM","TRANSACTION DATE","Data Valuta","FECHA","MMDD","TANGGAL","Buchungsdatum","Valutadatum","COMPLETIONTIME")~"
#define TV_CREDIT_COLUMN_MATCHES \
  uR"~("PAYMENTS","CREDIT","DEPOSIT","MONEY IN","ADDED","ADDITION","TO YOUR","RECEIPT","Dépôt","PAID IN","CRÉDITO","DepositsCredits","DEPOSIT CREDIT","entrada","créditos","Crédit","CRÉDIT","ABONOS","CREDIT AMOUNT","ENTRATE","CREDITS","MONTO DEL DEPOSITO","DEPOSIT/CREDIT","Dépôt","entradas","ABONOS","RECEIPT","Kredit","CRŽDITO","CR_DITO","CRDITO","Credit Amount","Amount credit","paid in","money in","Deposit","Приход","amount added","CRÉDITO","AMOUNTADDED")~"
#define TV_DEBIT_COLUMN_MATCHES \
  uR"~("CHARGES","DEBIT","WITHDRAWAL","WTHDRAWAL","WITHDRAWN","MONEY OUT","SUBTRACT","FROM YOUR","PAYMENT","Retrait","PAID OUT","Subtractions","DÉBIT","ChequesDebits","CHEQUE DEBIT","saídas","débitos","Débit","CARGOS","DEBIT AMOUNT","USCITE","DEBITS","MONTO DEL RETIRO","RETIRO","CHEQUE/DEBIT","DŽBITO","D_BITO","DBITO","AMOUNT DEBIT","Zahlung","zurücktreten","Расход","soll","Ausgabe","subtract","支払総額","DÉBITO","EXPENSE","saídas","CARGOS","DISBURSEMENT","AMOUNTSUBTRACTED")~"
#define TV_AMOUNT_COLUMN_MATCHES \
  uR"~("AMOUNT","transaksiebedrag","Valor","Bedrag","MONTANT","TRANSACTION AMOUNT","BELOPP","Připsáno","Cantidad","TRANS AMOUNT","IMPORTE","MONTANT","menge","wert","net","MUTASI","量","Betrag","USD","Movimento","MERCHANT CURRENCY","Összeg")~"
#define TV_CHECK_COLUMN_MATCHES \
  uR"~("CHECK","CHEQUE","SERIAL NO","SERIAL","SERIAL NO","Nr. Doc.","NUMBER","CHECK NO.","CHECK NUMBER","chkref","docnum","Schecknummer","Numéro de mouvement","Nœmero de Referencia","Nmero de Referencia","N_mero de Referencia","Dcto","Instrument No","DRAFTNUMBER","CK NUM","CHECKNBR")~"
#define TV_BALANCE_COLUMN_MATCHES \
  uR"~("BALANCE","SOLDE","saldo","RESULTING BALANCE","STATEMENT BALANCE","ANCIEN SOLDE","BOOKED BALANCE","NEWBALANCE","ACCOUNTBALANCE")~"
#define TV_PAYEE_COLUMN_MATCHES \
  uR"~("payee","name","VENDOR NAME","vendor","Naam","Empfaenger","Beguenstigter","Zahlungspflichtiger","merchant","Transaktion","Beneficiario","Gavėjas","Ellenoldali név","Partner neve")~"
#define TV_IGNORED_COLUMN_MATCHES uR"~("Debit Card No.","vreemde valuta","in euros")~"
#define TV_POSTING_STATE_COLUMN_MATCHES \
  uR"~("STATE","STATUS","STATO","ESTADO","STATUT","ÉTAT","ETAT","ZUSTAND","STAN","Статус","Состояние","Стан","Állapot")~"
#define TV_CURRENCY_COLUMN_MATCHES uR"~("CCY","Currency","MONEDA","DEVISE","Валюта")~"
#define TV_ACCOUNT_WORD_MATCHES \
  uR"~("VENDOR","account","account number","acc","accnumber","acctnumber","accountnumber","acount")~"

const QString DateColumnMatches = QStringLiteral(TV_DATE_COLUMN_MATCHES);
const QString DateColumnShortMatches = QStringLiteral(TV_DATE_COLUMN_SHORT_MATCHES);
const QString DateColumnAltMatches = QStringLiteral(TV_DATE_COLUMN_ALT_MATCHES);
const QString CreditColumnMatches = QStringLiteral(TV_CREDIT_COLUMN_MATCHES);
const QString DebitColumnMatches = QStringLiteral(TV_DEBIT_COLUMN_MATCHES);
const QString AmountColumnMatches = QStringLiteral(TV_AMOUNT_COLUMN_MATCHES);
const QString CheckColumnMatches = QStringLiteral(TV_CHECK_COLUMN_MATCHES);
const QString DescriptionColumnMatches = QStringLiteral(TV_DESCRIPTION_HEAD u"," TV_DESCRIPTION_TAIL);
const QString BalanceColumnMatches = QStringLiteral(TV_BALANCE_COLUMN_MATCHES);
const QString PayeeColumnMatches = QStringLiteral(TV_PAYEE_COLUMN_MATCHES);
const QString IgnoredColumnMatches = QStringLiteral(TV_IGNORED_COLUMN_MATCHES);
const QString PostingStateColumnMatches = QStringLiteral(TV_POSTING_STATE_COLUMN_MATCHES);
const QString CurrencyColumnMatches = QStringLiteral(TV_CURRENCY_COLUMN_MATCHES);
const QString AccountWordMatches = QStringLiteral(TV_ACCOUNT_WORD_MATCHES);
const QString MoneyColumnMatches = QStringLiteral(TV_DEBIT_COLUMN_MATCHES u"," TV_CREDIT_COLUMN_MATCHES u"," TV_AMOUNT_COLUMN_MATCHES u"," TV_BALANCE_COLUMN_MATCHES);
const QString HeaderWordMatches = QStringLiteral(
    TV_DATE_COLUMN_MATCHES u","
    uR"~("DATE","EFF","POST","TRANS","TRAN","OF TRANSACTION","POSTING","POSTED","Datum","transactie","boeking","DATE DE","EFFECTIVE","TXN","OPER","LIQ","BOOKED AND","OPERAZIONE","COMPLETION")~" u","
    TV_AMOUNT_COLUMN_MATCHES u"," TV_DEBIT_COLUMN_MATCHES u"," TV_CREDIT_COLUMN_MATCHES u","
    TV_DESCRIPTION_HEAD u","
    uR"~("TRANSACTION TYPE","TYPE","GST TYPE")~" u","
    TV_PAYEE_COLUMN_MATCHES u","
    uR"~("CATEGORY","Ledger","CODE","Kategori")~" u","
    TV_CHECK_COLUMN_MATCHES u"," TV_BALANCE_COLUMN_MATCHES);
