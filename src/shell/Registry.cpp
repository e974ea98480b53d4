/*
 * Reads, writes, tests and deletes registry values through key handle wrappers, mapping the
 * system's value types onto RegValue, which holds either a number or a text. ReadRegValue turns
 * REG_DWORD into a number and REG_SZ, REG_EXPAND_SZ and REG_BINARY into text. Any other outcome
 * becomes an empty text, except a key that cannot be opened, which reads as the number 0. The
 * helpers for the program's key check RegValueExists first, because a missing value reads as empty
 * text rather than failing.
 */
#include "shell/Registry.h"

#include <vector>

#include "platform/Error.h"
#include "platform/Handle.h"
#include "platform/Text.h"
#include "platform/Numbers.h"

long RegValue::ToInteger() const {
    if (isInteger) return integer;
    return DecimalOrRaise(text);
}

// A number is written out in decimal, so Integer(-5) gives "-5"; a text passes through unchanged.
std::string RegValue::ToText() const { return isInteger ? std::to_string(integer) : text; }

RegValue ReadRegValue(HKEY root, const std::string& key, const std::string& name) {
    UniqueHKey k;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, k.Put()) != ERROR_SUCCESS) return RegValue::Integer(0);
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(k.Get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return RegValue::Text("");
    // The first query only reports the stored size. Two zero bytes past that size end a REG_SZ
    // stored without its terminator, so the char* conversion below stops inside the buffer.
    std::vector<BYTE> data(size + 2, 0);  // room for a missing terminator
    DWORD read = size;
    if (RegQueryValueExA(k.Get(), name.c_str(), nullptr, &type, data.data(), &read) != ERROR_SUCCESS)
        return RegValue::Text("");
    switch (type) {
        case REG_SZ:
        case REG_EXPAND_SZ:
            return RegValue::Text(reinterpret_cast<const char*>(data.data()));
        case REG_DWORD: {
            // A REG_DWORD shorter than four bytes reads as an empty text rather than a partial
            // number.
            if (read < sizeof(DWORD)) return RegValue::Text("");
            int32_t v;
            memcpy(&v, data.data(), sizeof v);
            return RegValue::Integer(v);
        }
        case REG_BINARY:
            // Binary data is taken only when the second read returned exactly the size the first
            // one reported; the bytes, zeros included, become the text.
            return read == size ? RegValue::Text(std::string(data.begin(), data.begin() + read))
                                : RegValue::Text("");
        default:
            return RegValue::Text("");
    }
}

void WriteRegValue(HKEY root, const std::string& key, const std::string& name, const RegValue& value,
                   RegType type) {
    UniqueHKey k;
    // Registry calls return their error; the last error is not theirs.
    LONG opened = RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_WRITE | KEY_QUERY_VALUE, nullptr, k.Put(),
                                  nullptr);
    if (opened != ERROR_SUCCESS) throw Error(SystemErrorText(static_cast<DWORD>(opened)));
    // Keep looks up the stored type. A missing value, or any type outside the four handled here,
    // leaves Keep, which the switch refuses.
    if (type == RegType::Keep) {
        DWORD existing = REG_NONE;
        RegQueryValueExA(k.Get(), name.c_str(), nullptr, &existing, nullptr, nullptr);
        type = existing == REG_SZ          ? RegType::Text
               : existing == REG_EXPAND_SZ ? RegType::ExpandText
               : existing == REG_DWORD     ? RegType::Integer
               : existing == REG_BINARY    ? RegType::Binary
                                           : RegType::Keep;  // refused below
    }
    LONG rc;
    switch (type) {
        case RegType::Text:
        case RegType::ExpandText: {
            std::string t = value.ToText();
            rc = RegSetValueExA(k.Get(), name.c_str(), 0, type == RegType::Text ? REG_SZ : REG_EXPAND_SZ,
                                reinterpret_cast<const BYTE*>(t.c_str()), static_cast<DWORD>(t.size() + 1));
            break;
        }
        case RegType::Integer: {
            DWORD v = static_cast<DWORD>(value.ToInteger());
            rc = RegSetValueExA(k.Get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v),
                                sizeof v);
            break;
        }
        case RegType::Binary: {
            std::string t = value.ToText();
            rc = RegSetValueExA(k.Get(), name.c_str(), 0, REG_BINARY,
                                reinterpret_cast<const BYTE*>(t.data()), static_cast<DWORD>(t.size()));
            break;
        }
        default:
            throw Error(SystemErrorText(ERROR_BADKEY));  // 1013
    }
    if (rc != ERROR_SUCCESS) throw Error(SystemErrorText(static_cast<DWORD>(rc)));
}

bool RegValueExists(HKEY root, const std::string& key, const std::string& name) {
    UniqueHKey k;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, k.Put()) != ERROR_SUCCESS) return false;
    BYTE buffer[4];
    DWORD size = sizeof buffer;
    return RegQueryValueExA(k.Get(), name.c_str(), nullptr, nullptr, buffer, &size) == ERROR_SUCCESS;
}

void DeleteRegValue(HKEY root, const std::string& key, const std::string& name) {
    UniqueHKey k;
    // A key that cannot be opened, or a value that is not there, is passed over without an error.
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_ALL_ACCESS, k.Put()) != ERROR_SUCCESS) return;
    RegDeleteValueA(k.Get(), name.c_str());
}

long ReadProgramInteger(const std::string& name) {
    // A key that cannot be opened reads as 0; any text goes through ToInteger and may raise.
    return ReadRegValue(HKEY_CURRENT_USER, kProgramKey, name).ToInteger();
}

bool ProgramIntegerThere(const std::string& name, long& value) {
    if (!RegValueExists(HKEY_CURRENT_USER, kProgramKey, name)) return false;
    RegValue v = ReadRegValue(HKEY_CURRENT_USER, kProgramKey, name);
    // Only a REG_DWORD counts as a number here, so a text "5" returns false; value is changed only
    // when true is returned.
    if (!v.isInteger) return false;
    value = v.integer;
    return true;
}

void StorePanelPosition(long x, long y) {
    WriteRegInteger(HKEY_CURRENT_USER, kProgramKey, "StartMenuShowX", x);
    // X is written first; if that write throws, Y is not written.
    WriteRegInteger(HKEY_CURRENT_USER, kProgramKey, "StartMenuShowY", y);
}

bool StoredPanelPosition(long& x, long& y) {
    // If either value is missing, false is returned and x and y are left untouched; a text value
    // raises out of ReadProgramInteger.
    if (!RegValueExists(HKEY_CURRENT_USER, kProgramKey, "StartMenuShowX") ||
        !RegValueExists(HKEY_CURRENT_USER, kProgramKey, "StartMenuShowY"))
        return false;
    x = ReadProgramInteger("StartMenuShowX");
    y = ReadProgramInteger("StartMenuShowY");
    return true;
}
