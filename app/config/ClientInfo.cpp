/*
 * Loads the client's settings and turns them into the globals that describe service, server,
 * accounts, language and loading pictures. LoadDocument reads the root element and etcinfo.txt
 * first, then applies the built-in connection or the first one in the document, and at the end
 * derives the values that depend on the service and server type. The document is kept, so another
 * connection can be selected later. Elements that are missing mostly leave the earlier value in
 * place, which makes the order of these steps matter.
 */
#include "app/config/ClientInfo.h"

#include "app/config/ServiceDefaults.h"
#include "app/config/XMLDocument.h"
#include "platform/box/ErrorBox.h"
#include "app/text/LanguageSupport.h"
#include "app/text/TextUtil.h"
#include "platform/log/HookEntry.h"
#include "platform/log/Trace.h"
#include "platform/shell/WebPage.h"
#include "res/core/ResMgr.h"
#include "res/file/File.h"
#include "res/file/FileSystem.h"
#include "app/text/TextTableReader.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// Stays filled after loading because SelectConnection and SelectSubConnection look up their
// elements in it again.
XMLDocument g_clientInfoDoc;
int g_serviceType = 0;
int g_serverType = 1;
int g_clientVersion = 0;
std::string g_serverAddress;
std::string g_serverPort;
std::string g_registrationWeb;
// Both account lists must be in ascending order, as the lookups at the end use a binary search.
std::vector<std::uint32_t> g_adminAccounts;
std::vector<std::uint32_t> g_yellowAccounts;
std::vector<std::string> g_loadingImages;
bool g_hideAccountList = false;
bool g_passwordEncrypt = false;
bool g_passwordEncrypt2 = false;
bool g_extendedSlot = false;
bool g_multiCharset = false;
bool g_nameLabelFlags[2] = {false, false};
int g_langType = 0;
int g_codePage = 0;
int g_defaultTextHeight = 12;
std::uint8_t g_loginBgVariant = 0;
std::string g_settingsKey = "Software\\Vornetz Soft\\Quorvale";
std::string g_licenceFile = "..\\licence.txt";
std::string g_launcherName = "Quorvale_RE.exe";
std::string g_updateFileName = "Patchup_RE.exe";
std::string g_launcherPrompt = "Please run Quorvale_RE.exe";

namespace {

const char kUiFolder[] = "유저인터페이스\\";

// The position is the service type. Type 16 has no name, so code that walks the table has to test
// for null.
const char* const kServiceNames[kServiceTypeCount] = {
    "korea", "america", "japan", "china", "taiwan", "thai", "indonesia", "philippine", "malaysia", "singapore",
    "germany", "india", "brazil", "australia", "russia", "vietnam", nullptr, "chile", "france", "uae"};

struct ServerName {
    const char* name;
    int type;
};
const ServerName kServerNames[] = {{"primary", 0}, {"vaskel", 1}, {"local", 2}, {"pk", 5}};

// Set once settings have been read, so a later load does not report missing type elements again;
// Reset clears it.
bool g_settingsRead = false;
std::string g_licenceText;

// A decimal number: leading blanks, an optional sign, digits up to the first
// other byte; out-of-range values are clamped instead of overflowing.
long long ParseDecimal(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    long long v = 0;
    // The clamp at each digit keeps the product from overflowing and still fits a 32-bit account
    // id: "5000000000" becomes 4294967295.
    for (; *p >= '0' && *p <= '9'; ++p) v = std::min(v * 10 + (*p - '0'), 0xFFFFFFFFLL);
    return negative ? -v : v;
}

// Narrows the number to the range of int, so 4294967295 becomes 2147483647 instead of wrapping to
// a negative value.
int ToInt(const std::string& text) {
    const long long v = ParseDecimal(text);
    return static_cast<int>(std::max(-0x7FFFFFFFLL - 1, std::min(v, 0x7FFFFFFFLL)));
}

// Entries are named "admin" in the yellow list as well, since both lists are read here.
std::vector<std::uint32_t> ReadAccountList(XMLElement* list) {
    std::vector<std::uint32_t> ids;
    for (XMLElement* e = list->FindChild("admin"); e; e = e->FindNext("admin"))
        ids.push_back(static_cast<std::uint32_t>(ParseDecimal(e->GetText())));
    // The file may list ids in any order, but the binary search needs them sorted.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Counts upward from first, so the list comes out sorted; a count of zero or less gives an empty
// one.
std::vector<std::uint32_t> IdRange(std::uint32_t first, int count) {
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < count; ++i) ids.push_back(first + static_cast<std::uint32_t>(i));
    return ids;
}

// Missing text elements keep their earlier values, but the account lists are replaced each time.
// "langtype" sets the service type as a number, without the check by name that "servicetype" goes
// through.
void ReadConnectionElements(XMLElement* c) {
    if (XMLElement* e = c->FindChild("address")) g_serverAddress = e->GetText();
    if (XMLElement* e = c->FindChild("port")) g_serverPort = e->GetText();
    if (XMLElement* e = c->FindChild("version")) g_clientVersion = ToInt(e->GetText());
    if (XMLElement* e = c->FindChild("langtype")) g_serviceType = ToInt(e->GetText());
    if (XMLElement* e = c->FindChild("registrationweb")) g_registrationWeb = e->GetText();
    XMLElement* aid = c->FindChild("aid");
    g_adminAccounts = aid ? ReadAccountList(aid) : std::vector<std::uint32_t>();
    XMLElement* yellow = c->FindChild("yellow");
    // Without a yellow list of its own, a connection uses the admin accounts for it.
    g_yellowAccounts = yellow ? ReadAccountList(yellow) : g_adminAccounts;
}

// The language comes last because either of the two reads before it can change the service type.
void ReadWholeElement(XMLElement* e) {
    CClientInfo::ReadSettings(e);
    ReadConnectionElements(e);
    CClientInfo::SelectLanguage();
}

// Counts from zero among the children of that name; a null parent, a negative n or too few
// children give null.
XMLElement* NthChild(XMLElement* parent, const char* name, int n) {
    if (!parent || n < 0) return nullptr;
    XMLElement* e = parent->FindChild(name);
    for (int i = 0; e && i < n; ++i) e = e->FindNext(name);
    return e;
}

// Single-byte letters only: the trail byte of a double-byte character stays.
std::string LowerCopy(const char* text) {
    std::string s = text ? text : "";
    // For an empty string this points at the terminating zero, so the call still gets a valid C
    // string.
    StringToLower(&s[0]);
    return s;
}

HookSlot<void (*)(const char* mapName, const char* weather)> g_weatherSink("client information", "weather sink");
HookSlot<void (*)(const std::string& page)> g_exitPageSink("client information", "exit page sink");

// Keys and values come as one flat list, searched for known keys. A key at the end without its
// values is ignored, and a null value reads as an empty string, which counts as 0.
void ApplyEtcInfo(const std::vector<const char*>& fields) {
    const std::size_t n = fields.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char* key = fields[i];
        if (!key) continue;
        if (std::strcmp(key, "loadingscreen") == 0 && i + 1 < n) {
            const int count = ToInt(fields[i + 1] ? fields[i + 1] : "");
            if (count > 0) CClientInfo::BuildLoadingScreens(count);
        } else if (std::strcmp(key, "event") == 0 && i + 1 < n) {
            if (ToInt(fields[i + 1] ? fields[i + 1] : "") > 0) g_fileSystem.AddArchive("event.dpk");
        } else if (std::strcmp(key, "weather") == 0 && i + 2 < n) {
            g_weatherSink(LowerCopy(fields[i + 1]).c_str(), LowerCopy(fields[i + 2]).c_str());
            // Steps over the map and weather names, so that neither can be taken for a key.
            i += 2;
        }
    }
}

}  // namespace

// Null means an unknown service: a number out of range or the unnamed type 16.
const char* CClientInfo::ServiceName(int serviceType) {
    return serviceType >= 0 && serviceType < kServiceTypeCount ? kServiceNames[serviceType] : nullptr;
}

XMLElement* CClientInfo::GetRoot() { return g_clientInfoDoc.FindChild("clientinfo"); }

// When the file cannot be opened the load still runs with an empty document, so the derived
// settings and the defaults are set all the same.
void CClientInfo::Load(const char* fileName) {
    CFile file;
    if (fileName && file.Open(fileName, CFile::kRead)) {
        const char* bytes = reinterpret_cast<const char*>(file.GetBuffer());
        LoadDocument(bytes, bytes + file.GetSize());
    } else {
        LoadDocument(nullptr, nullptr);
    }
}

// Root settings come first because they choose the service type, which decides where the
// connection comes from. The connection may change that type again, so label sizes and edition
// texts are worked out after it.
void CClientInfo::LoadDocument(const char* first, const char* last) {
    g_clientInfoDoc.Clear();
    if (first) g_clientInfoDoc.Load(first, last);
    ReadEtcInfo();
    ApplyServiceConnection();
    SelectLanguage();
    const bool bigLabels = g_serviceType == kServiceKorea || g_serviceType == kServiceIndonesia;
    g_defaultTextHeight = bigLabels ? 13 : 12;
    g_nameLabelFlags[0] = g_nameLabelFlags[1] = bigLabels;
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // Picks one of four variants from the current second: 38 gives 2. If the local time is not
    // available it is 0.
    g_loginBgVariant = static_cast<std::uint8_t>(local ? local->tm_sec % 4 : 0);
    g_licenceFile = "..\\licence.txt";
    g_settingsKey = "Software\\Vornetz Soft\\Quorvale";
    SetEditionTexts();
    Trace("clientinfo: service %d, server type %d, account server %s:%s, version %d, code page %d",
          g_serviceType, g_serverType, g_serverAddress.c_str(), g_serverPort.c_str(), g_clientVersion, g_codePage);
}

// Used for the root and for connection elements, so a connection can override the root's types.
// The flags are only ever switched on here; an element that is absent does not switch one off.
void CClientInfo::ReadSettings(XMLElement* element) {
    if (!element) return;
    if (XMLElement* e = element->FindChild("servicetype")) {
        const std::string& name = e->GetText();
        // Zero is a valid service type, so -1 stands for not found; an unknown name is reported
        // and the earlier type kept.
        int found = -1;
        for (int i = 0; i < 20; ++i)
            if (kServiceNames[i] && name == kServiceNames[i]) found = i;
        if (found >= 0) g_serviceType = found;
        else ErrorMsg("ServiceType Error !!");
    }
    if (XMLElement* e = element->FindChild("servertype")) {
        const std::string& name = e->GetText();
        int found = -1;
        for (const ServerName& s : kServerNames)
            if (name == s.name) found = s.type;
        if (found >= 0) g_serverType = found;
        else ErrorMsg("ServerType Error !!");
    }
    if (element->FindChild("hideaccountlist")) g_hideAccountList = true;
    if (element->FindChild("passwordencrypt")) g_passwordEncrypt = true;
    // The second form implies the first, so both flags are set.
    if (element->FindChild("passwordencrypt2")) g_passwordEncrypt = g_passwordEncrypt2 = true;
    if (element->FindChild("extendedslot")) g_extendedSlot = true;
    if (element->FindChild("readfolder")) g_fileSystem.m_readFolder = true;
    if (XMLElement* loading = element->FindChild("loading"))
        for (XMLElement* e = loading->FindChild("image"); e; e = e->FindNext("image"))
            g_loadingImages.push_back(kUiFolder + e->GetText());
    if (XMLElement* e = element->FindChild("viewhomepage")) {
        // Only web addresses: the page is handed to the shell at exit.
        if (!IsWebAddress(e->GetText().c_str())) Trace("viewhomepage ignored: not an http or https address");
        else
            g_exitPageSink(e->GetText());
    }
    g_settingsRead = true;
}

void CClientInfo::SetExitPageSink(void (*sink)(const std::string& page)) { g_exitPageSink = sink; }

void CClientInfo::SetWeatherSink(void (*sink)(const char* mapName, const char* weather)) { g_weatherSink = sink; }

bool CClientInfo::HasWeatherSink() { return g_weatherSink.IsSet(); }

bool CClientInfo::HasExitPageSink() { return g_exitPageSink.IsSet(); }

// Expects the document to be loaded. Pictures from the root element are used if etcinfo.txt cannot
// be read, and the default set if none remain.
void CClientInfo::ReadEtcInfo() {
    if (XMLElement* root = GetRoot()) {
        if (!g_settingsRead) {
            if (!root->FindChild("servicetype")) ErrorMsg("No ServiceType !!");
            if (!root->FindChild("servertype")) ErrorMsg("No ServerType !!");
        }
        ReadSettings(root);
    }
    CTextTableReader reader;
    std::vector<const char*> fields;
    if (reader.ReadTableFile(fields, "etcinfo.txt", CTextTableReader::kHashOnly)) {
        // Cleared before the table is applied, so its pictures replace those of the root element
        // instead of joining them.
        g_loadingImages.clear();
        ApplyEtcInfo(fields);
    }
    if (g_loadingImages.empty()) BuildLoadingScreens(0);
}

// Adds the pictures of the series that exist and skips gaps without an error. A count of 0 asks
// for the default number of the service, so the service type must be set before.
void CClientInfo::BuildLoadingScreens(int n) {
    if (n == 0) {
        switch (g_serviceType) {
        case kServiceKorea: n = 7; break;
        case kServiceAmerica: n = 12; break;
        case kServiceChina: n = 4; break;
        case kServiceThai: n = 8; break;
        case kServiceIndonesia: n = 9; break;
        case kServicePhilippine: n = 6; break;
        default: n = 1; break;
        }
    }
    // Two digits in the name: more than 100 pictures cannot be named, and a
    // huge count from the file would only spin.
    if (n > 100) n = 100;
    for (int i = 0; i < n; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%sloading%02d.jpg", kUiFolder, i);
        if (CResMgr::GetInstance()->Exists(name)) g_loadingImages.push_back(name);
    }
}

// Korea takes its connection from the built-in values and does not read a connection element here;
// other known services use the first one in the document.
void CClientInfo::ApplyServiceConnection() {
    if (g_serviceType == kServiceKorea) SetBuiltInDefaults();
    else if (!ServiceName(g_serviceType)) ErrorMsg("Unknown ServiceType !!!");
    else SelectConnection(0);
    SelectLanguage();
}

// A connection that does not exist changes nothing, so the previous settings remain in force.
void CClientInfo::SelectConnection(int n) {
    if (XMLElement* c = NthChild(GetRoot(), "connection", n)) ReadWholeElement(c);
}

// A connection without subconnections is read itself and m is ignored. Otherwise only the chosen
// subconnection is read, not the elements of the connection around it; if m is out of range, just
// the language is set again.
void CClientInfo::SelectSubConnection(int n, int m) {
    XMLElement* c = NthChild(GetRoot(), "connection", n);
    if (!c) return;
    if (!c->FindChild("subconnection")) {
        ReadWholeElement(c);
        return;
    }
    if (XMLElement* sub = NthChild(c, "subconnection", m)) ReadWholeElement(sub);
    else SelectLanguage();
}

// Server types 0, 1 and 3 differ only in the account server's address. Type 2 has no special
// accounts. Another type gets the port, web page and slot flag, but keeps its earlier address,
// version and lists.
void CClientInfo::SetBuiltInDefaults() {
    namespace d = service_defaults;
    g_serverPort = d::kPort;
    g_registrationWeb = d::kRegistrationWeb;
    g_extendedSlot = true;
    switch (g_serverType) {
    case 0:
    case 1:
    case 3:
        g_serverAddress = g_serverType == 3 ? d::kSecondAccountServer : d::kMainAccountServer;
        g_clientVersion = d::kMainVersion;
        g_adminAccounts = IdRange(d::kAdminFirst, d::kAdminCount);
        g_yellowAccounts = IdRange(d::kYellowFirst, d::kYellowCount);
        break;
    case 2:
        g_serverAddress = d::kLocalAccountServer;
        g_clientVersion = d::kLocalVersion;
        g_adminAccounts.clear();
        g_yellowAccounts.clear();
        break;
    default: break;
    }
}

// Derives language type, code page and text handling from the service type, so it has to run again
// whenever that type changes. The language objects are created on the first call and shared from
// then on; g_languageSupport only points to one of them.
void CClientInfo::SelectLanguage() {
    static CLanguageSupport* base = new CLanguageSupport;
    static CLanguageSupport* cjk = new CLanguageSupportCJK;
    static CLanguageSupport* thai = new CLanguageSupportThai;
    static CLanguageSupport* arabic = new CLanguageSupportArabic;
    struct Row {
        int langType, codePage;
        CLanguageSupport* language;
        int multiCharset;  // -1 unchanged
    };
    // This row also serves service types without a case: the error is reported, then language type
    // 1 with code page 0 is applied.
    Row row{1, 0, base, -1};
    switch (g_serviceType) {
    case kServiceKorea: row = {0, 949, base, -1}; break;
    case kServiceAmerica: case kServiceIndonesia: case kServicePhilippine: case kServiceMalaysia:
    case kServiceSingapore: row = {1, 0, base, -1}; break;
    case kServiceJapan: row = {2, 932, base, -1}; break;
    case kServiceChina: row = {3, 936, cjk, -1}; break;
    case kServiceTaiwan: row = {4, 950, cjk, -1}; break;
    case kServiceThai: row = {5, 874, thai, -1}; break;
    case kServiceGermany: case kServiceAustralia: row = {1, 0, base, 1}; break;
    case kServiceIndia: row = {1, 0, base, 0}; break;
    case kServiceBrazil: case kServiceFrance: row = {6, 1252, base, 0}; break;
    case kServiceRussia: row = {1, 1251, base, 0}; break;
    case kServiceVietnam: row = {7, 1258, base, 0}; break;
    case kServiceChile: row = {1, 1145, base, 0}; break;
    case kServiceUae: row = {11, 1256, arabic, -1}; break;
    default: ErrorMsg("no language setting !!!"); break;
    }
    g_langType = row.langType;
    g_codePage = row.codePage;
    g_languageSupport = row.language;
    // A row with -1 leaves the flag as an earlier call or Reset set it.
    if (row.multiCharset >= 0) g_multiCharset = row.multiCharset != 0;
    // Must follow the row's own value, since server type 3 switches the flag on for any service.
    if (g_serverType == 3) g_multiCharset = true;
}

// Reads the file on first use and keeps the text until Reset. The replacement message is kept too,
// so a file that appears later is not picked up before then.
const std::string& CClientInfo::LoadLicenceText() {
    if (g_licenceText.empty()) {
        CFile file;
        if (file.Open(g_licenceFile.c_str(), CFile::kRead))
            g_licenceText.assign(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
        else
            g_licenceText = "No EULA text file. (licence.txt)";
    }
    return g_licenceText;
}

// Lets just these four services change the label flags; for others the call is ignored and the
// values from LoadDocument stay.
void CClientInfo::SetLoginFlags(int a, int b) {
    if (g_serviceType != kServiceKorea && g_serviceType != kServiceIndonesia && g_serviceType != kServiceGermany &&
        g_serviceType != kServiceBrazil)
        return;
    g_nameLabelFlags[0] = a != 0;
    g_nameLabelFlags[1] = b != 0;
}

// Brings the loaded settings back to their starting values. The registered sinks are left in
// place, so they need not be set again before the next load.
void CClientInfo::Reset() {
    g_clientInfoDoc.Clear();
    g_serviceType = 0;
    g_serverType = 1;
    g_clientVersion = 0;
    g_serverAddress.clear();
    g_serverPort.clear();
    g_registrationWeb.clear();
    g_adminAccounts.clear();
    g_yellowAccounts.clear();
    g_loadingImages.clear();
    g_hideAccountList = g_passwordEncrypt = g_passwordEncrypt2 = g_extendedSlot = g_multiCharset = false;
    g_nameLabelFlags[0] = g_nameLabelFlags[1] = false;
    g_langType = g_codePage = 0;
    g_defaultTextHeight = 12;
    g_settingsRead = false;
    g_licenceText.clear();
}

// The default case writes its texts again, so loading an ordinary server type after type 2 or 3
// does not leave the other launcher's names behind.
void CClientInfo::SetEditionTexts() {
    switch (g_serverType) {
    case 2:
        g_launcherName = "QuoIndoor.exe";
        g_updateFileName = "Indoorup.exe";
        g_launcherPrompt = "Please run QuoIndoor.exe";
        break;
    case 3:
        g_launcherName = "QuoGuild.exe";
        g_updateFileName = "Guildup.exe";
        g_launcherPrompt = "Please run QuoGuild.exe";
        break;
    default:
        g_launcherName = "Quorvale_RE.exe";
        g_updateFileName = "Patchup_RE.exe";
        g_launcherPrompt = "Please run Quorvale_RE.exe";
        break;
    }
}

bool IsAdminAccount(std::uint32_t accountId) {
    return std::binary_search(g_adminAccounts.begin(), g_adminAccounts.end(), accountId);
}

bool IsYellowAccount(std::uint32_t accountId) {
    return std::binary_search(g_yellowAccounts.begin(), g_yellowAccounts.end(), accountId);
}

// The range includes its first id and stops before first + count. Outside Indonesia, or outside
// the range, the result is 0.
int GetSpecialNameColor(std::uint32_t accountId) {
    namespace d = service_defaults;
    if (g_serviceType != kServiceIndonesia) return 0;
    return accountId >= d::kSpecialColourFirst && accountId < d::kSpecialColourFirst + d::kSpecialColourCount ? 255
                                                                                                               : 0;
}
