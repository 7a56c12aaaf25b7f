// Reading a table file through the file system; the parsing itself is in
// TextTableReader.cpp, which stays free of the platform.
#include "app/text/TextTableReader.h"

#include "app/text/LanguageSupport.h"
#include "platform/log/Trace.h"
#include "res/file/File.h"

bool CTextTableReader::ReadTableFile(std::vector<const char*>& fields, const char* fileName, int mode) {
    fields.clear();
    if (fields.capacity() < kReservedFieldCount) fields.reserve(kReservedFieldCount);
    const char* name = g_languageSupport ? g_languageSupport->GetLocalizedPath(fileName) : fileName;
    CFile file;
    if (!file.Open(name, CFile::kRead)) return false;
    ReadTableText(fields, file.GetBuffer(), file.GetSize(), mode);
    file.Close();
    Trace("%s size = %d capacity = %d", fileName, static_cast<int>(fields.size() + 1),
          static_cast<int>(fields.capacity()));
    return true;
}
