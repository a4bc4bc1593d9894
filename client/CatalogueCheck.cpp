/*
 * Walks the bytes of a .qm catalogue without building anything from them and refuses the first
 * thing that does not fit. CheckFile guards the reading and hands the bytes to Check, which goes
 * through the sections in file order, remembers where hashes and messages lie, and then follows
 * each hash entry into the messages. Both return false with a text that tells the fault. Positions
 * are kept no greater than the size, so that size minus position can be compared with a length
 * without wrapping.
 */
#include "CatalogueCheck.h"
#include <cstring>
#include <QFile>
#include <QFileInfo>

namespace AlarmHostClient {

namespace {

const unsigned char QM_MAGIC[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                    0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};

// Section tags of the file, and item tags within a message, as the format defines them.
enum Section_e : unsigned char
{
    SECTION_CONTEXTS = 0x2f, SECTION_HASHES = 0x42, SECTION_MESSAGES = 0x69,
    SECTION_NUMERUS_RULES = 0x88, SECTION_DEPENDENCIES = 0x96, SECTION_LANGUAGE = 0xa7
};
enum Item_e : unsigned char
{
    ITEM_END = 1, ITEM_SOURCE_TEXT16 = 2, ITEM_TRANSLATION = 3, ITEM_CONTEXT16 = 4, ITEM_OBSOLETE1 = 5,
    ITEM_SOURCE_TEXT = 6, ITEM_CONTEXT = 7, ITEM_COMMENT = 8, ITEM_OBSOLETE2 = 9
};

// Reads big-endian and byte by byte, so neither alignment nor the machine's byte order matters: 00
// 00 01 02 gives 258. The caller must have made sure that four bytes are there.
quint32 Read32(const unsigned char* p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// One message from nOffset: items up to ITEM_END, each within the section.
bool CheckMessage(const unsigned char* pData, quint32 nSize, quint32 nOffset)
{
    quint32 n = nOffset;
    while (n < nSize) {
        const unsigned char tag = pData[n++];
        switch (tag) {
        case ITEM_END:
            return true;
        case ITEM_OBSOLETE1:
            // Written as a subtraction because n + 4 could wrap near the top of 32 bits; n never
            // exceeds nSize here.
            if (nSize - n < 4)
                return false;
            n += 4;
            break;
        // This item is its tag alone, so there is nothing to step over.
        case ITEM_OBSOLETE2:
            break;
        case ITEM_TRANSLATION:
        case ITEM_SOURCE_TEXT16:
        case ITEM_CONTEXT16:
        case ITEM_SOURCE_TEXT:
        case ITEM_CONTEXT:
        case ITEM_COMMENT: {
            if (nSize - n < 4)
                return false;
            const quint32 nLength = Read32(pData + n);
            n += 4;
            // A translation of 0xffffffff is a null one, without bytes; UTF-16 texts are even.
            if (tag == ITEM_TRANSLATION && nLength == 0xffffffffu)
                break;
            // The length comes from the file and may be as large as 0xfffffffe; adding it to n
            // before the comparison could wrap to a small number and pass.
            if (nLength > nSize - n)
                return false;
            if ((tag == ITEM_TRANSLATION || tag == ITEM_SOURCE_TEXT16 || tag == ITEM_CONTEXT16) && nLength % 2 != 0)
                return false;
            n += nLength;
            break;
        }
        // The length of an unknown item cannot be known, so the walk cannot go on past it.
        default:
            return false;
        }
    }
    return false;   // no end within the section
}

} // namespace

// Passes once the sections fill the file exactly and each hash entry leads to a readable message.
// A file of the magic number alone also passes, as it has no sections to fault.
bool CatalogueCheck::Check(const QByteArray& data, QString& strError)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const quint32 nSize = static_cast<quint32>(data.size());
    if (data.size() < 16 || memcmp(p, QM_MAGIC, 16) != 0) {
        strError = QStringLiteral("not a translation catalogue (.qm): its magic number is missing");
        return false;
    }
    const unsigned char* pHashes = nullptr;
    quint32 nHashes = 0;
    const unsigned char* pMessages = nullptr;
    quint32 nMessages = 0;
    quint32 nSeen = 0;   // one bit per section tag seen, by order in the enum
    quint32 n = 16;
    while (n < nSize) {
        // A section header is one tag byte and four length bytes. A section at byte 16 with length
        // 8 has its data at 21, and the next header is at 29.
        if (nSize - n < 5) {
            strError = QStringLiteral("damaged catalogue: a section header is cut short at byte %1").arg(n);
            return false;
        }
        const unsigned char tag = p[n];
        const quint32 nLength = Read32(p + n + 1);
        n += 5;
        if (nLength > nSize - n) {
            strError = QStringLiteral("damaged catalogue: a section of %1 bytes at byte %2 runs past the end").arg(nLength).arg(n);
            return false;
        }
        quint32 nBit = 0;
        switch (tag) {
        case SECTION_CONTEXTS: nBit = 1; break;
        case SECTION_HASHES: nBit = 2; pHashes = p + n; nHashes = nLength; break;
        case SECTION_MESSAGES: nBit = 4; pMessages = p + n; nMessages = nLength; break;
        case SECTION_NUMERUS_RULES: nBit = 8; break;
        case SECTION_DEPENDENCIES: nBit = 16; break;
        case SECTION_LANGUAGE: nBit = 32; break;
        default:
            // n has already moved past the header, so n - 5 is the position of the tag itself.
            strError = QStringLiteral("damaged catalogue: unknown section 0x%1 at byte %2").arg(tag, 2, 16, QLatin1Char('0')).arg(n - 5);
            return false;
        }
        // A second hash or message section would replace the pointer and length kept from the
        // first, and only the later one would be checked.
        if (nSeen & nBit) {
            strError = QStringLiteral("damaged catalogue: section 0x%1 twice").arg(tag, 2, 16, QLatin1Char('0'));
            return false;
        }
        nSeen |= nBit;
        if (tag == SECTION_CONTEXTS && nLength > 0 && nLength < 2) {
            strError = QStringLiteral("damaged catalogue: the context table is cut short");
            return false;
        }
        n += nLength;
    }
    // An entry is 8 bytes, so 24 bytes are 3 entries. Without this test the loop below could read
    // past the end of a last, partial entry.
    if (nHashes % 8 != 0) {
        strError = QStringLiteral("damaged catalogue: the hash table's length %1 is not whole entries").arg(nHashes);
        return false;
    }
    if (nHashes > 0 && !pMessages) {
        strError = QStringLiteral("damaged catalogue: hashes without messages");
        return false;
    }
    // Every message the hash table points at must read to its end within the messages.
    for (quint32 h = 0; h < nHashes; h += 8) {
        // The offset is the second half of the entry and counts from the start of the message
        // section, not of the file.
        const quint32 nOffset = Read32(pHashes + h + 4);
        if (nOffset >= nMessages || !CheckMessage(pMessages, nMessages, nOffset)) {
            strError = QStringLiteral("damaged catalogue: message %1 does not read within the file").arg(h / 8);
            return false;
        }
    }
    return true;
}

bool CatalogueCheck::CheckFile(const QString& strPath, QString& strError)
{
    const QFileInfo info(strPath);
    // Tested before opening, because opening something like a FIFO could block.
    if (!info.isFile()) {
        strError = QStringLiteral("%1: translation file not found").arg(strPath);
        return false;
    }
    // The size is judged before readAll, so an oversized file is not brought into memory.
    if (info.size() > MAX_BYTES) {
        strError = QStringLiteral("%1: translation file of %2 bytes is too large for a catalogue").arg(strPath).arg(info.size());
        return false;
    }
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        strError = QStringLiteral("%1: translation file cannot be read: %2").arg(strPath, file.errorString());
        return false;
    }
    // Check knows no path, so its text is collected apart and the path is put in front of it here.
    QString strWhy;
    if (!Check(file.readAll(), strWhy)) {
        strError = QStringLiteral("%1: %2").arg(strPath, strWhy);
        return false;
    }
    return true;
}

} // namespace AlarmHostClient
