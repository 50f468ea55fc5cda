// Global memory, the clipboard and UTF-8 / UTF-16 conversion.
#include "WindowSystem.h"

#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

namespace zv::win32 {
namespace {

// Every allocation is keyed by its handle, which is the address of its vector object. The map owns
// the vector, so a handle stays valid until GlobalFree erases it.
struct GlobalBlocks {
    std::mutex mutex;
    std::unordered_map<HGLOBAL, std::unique_ptr<std::vector<char>>> blocks;
};

// A function-local static, made on first use and shared by all threads; the mutex guards only the
// map.
GlobalBlocks& globals() {
    static GlobalBlocks instance;
    return instance;
}

// The lock covers only the lookup. The vector stays alive until GlobalFree of the same handle, so
// a caller must not free the handle while using the vector.
std::vector<char>* findBlock(HGLOBAL memory) {
    GlobalBlocks& g = globals();
    std::lock_guard lock(g.mutex);
    const auto found = g.blocks.find(memory);
    return found != g.blocks.end() ? found->second.get() : nullptr;
}

// The clipboard: its formats' memory, and who has it open.
struct Clipboard {
    std::mutex mutex;
    // Maps a format number to a block the clipboard owns; a block is freed when it is replaced or
    // emptied.
    std::map<UINT, HGLOBAL> formats;
    // 0 means closed; otherwise it holds the id of the thread that opened the clipboard, and only
    // that thread may read, set or close.
    DWORD openThread = 0;
    // OpenClipboard clears this, emptying or setting data sets it, and CloseClipboard reads it to
    // decide whether to tell the backend.
    bool changed = false;
};

Clipboard& clipboard() {
    static Clipboard instance;
    return instance;
}

bool openHere() {
    Clipboard& c = clipboard();
    std::lock_guard lock(c.mutex);
    return c.openThread == ThisThread();
}

// GHND zero-fills the block. For size 0, GlobalLock answers null and nothing is copied, which
// leaves an empty but live block.
HGLOBAL copyToGlobal(const void* bytes, std::size_t size) {
    HGLOBAL memory = GlobalAlloc(GHND, size);
    if (void* target = GlobalLock(memory)) {
        std::memcpy(target, bytes, size);
        GlobalUnlock(memory);
    }
    return memory;
}

// Converts the held text to the other text format, kept beside it.
HGLOBAL synthesize(UINT wanted) {
    Clipboard& c = clipboard();
    // Here CF_TEXT holds UTF-8 and CF_UNICODETEXT holds UTF-16, so each is made from the other.
    const UINT other = wanted == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
    HGLOBAL source;
    {
        std::lock_guard lock(c.mutex);
        const auto found = c.formats.find(other);
        if (found == c.formats.end()) return nullptr;
        source = found->second;
    }
    // The mutex is released before converting and the source is looked up again in the block
    // table; a handle freed in between yields null.
    std::vector<char>* bytes = findBlock(source);
    if (bytes == nullptr) return nullptr;
    HGLOBAL made = nullptr;
    if (wanted == CF_UNICODETEXT) {
        // strnlen stops at the block's end when the text has no terminator. The -1 lengths below
        // count and write the terminator, so "hi" gives a count of 3.
        const std::string text(bytes->data(), ::strnlen(bytes->data(), bytes->size()));
        const int count = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
        if (count <= 0) return nullptr;
        std::vector<WCHAR> wide(static_cast<std::size_t>(count));
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), count);
        made = copyToGlobal(wide.data(), wide.size() * sizeof(WCHAR));
    } else {
        // Only whole WCHARs are copied: a 5-byte block gives 2 WCHARs in a vector of 3. The extra
        // zero element supplies the terminator that the -1 length needs.
        std::vector<WCHAR> wide(bytes->size() / sizeof(WCHAR) + 1, 0);
        std::memcpy(wide.data(), bytes->data(), bytes->size() / sizeof(WCHAR) * sizeof(WCHAR));
        const int count = WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
        if (count <= 0) return nullptr;
        std::string narrow(static_cast<std::size_t>(count), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, narrow.data(), count, nullptr, nullptr);
        made = copyToGlobal(narrow.data(), narrow.size());
    }
    // The new block is stored beside its source, so the next GetClipboardData finds it without
    // converting again; it is freed with the rest on the next empty or set.
    std::lock_guard lock(c.mutex);
    c.formats[wanted] = made;
    return made;
}

void emptyFormats() {
    // The map is swapped out under the lock and freed afterwards, so the clipboard mutex is not
    // held while GlobalFree takes the block table's mutex.
    std::map<UINT, HGLOBAL> old;
    {
        Clipboard& c = clipboard();
        std::lock_guard lock(c.mutex);
        old.swap(c.formats);
        c.changed = true;
    }
    for (const auto& [format, memory] : old) GlobalFree(memory);
}

// Decodes one UTF-8 sequence; answers false for a malformed one.
bool decodeUtf8(const unsigned char*& p, const unsigned char* end, char32_t& out) {
    // The lead byte is always consumed, so a caller that loops until end always advances. On a bad
    // continuation byte, p stops on that byte and the next call reads it as a new lead.
    const unsigned char lead = *p++;
    int more = 0;
    if (lead < 0x80) {
        out = lead;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        out = lead & 0x1F;
        more = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        out = lead & 0x0F;
        more = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        out = lead & 0x07;
        more = 3;
    } else {
        return false;
    }
    for (int i = 0; i < more; ++i) {
        if (p == end || (*p & 0xC0) != 0x80) return false;
        out = (out << 6) | (*p++ & 0x3F);
    }
    // The smallest value for each length refuses overlong forms: C0 80 decodes to 0, which is
    // below 0x80, so it is false. Surrogate code points and values above 0x10FFFF are refused too.
    const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    return out >= smallest[more] && out <= 0x10FFFF && (out < 0xD800 || out > 0xDFFF);
}

} // namespace

std::string ClipboardTextUtf8() {
    std::string text;
    // The check also counts UTF-16 text, which GetClipboardData then converts. If another thread
    // has the clipboard open, the answer is an empty string.
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(nullptr)) return text;
    HANDLE memory = GetClipboardData(CF_TEXT);
    if (const auto* bytes = static_cast<const char*>(GlobalLock(memory))) {
        text.assign(bytes, ::strnlen(bytes, GlobalSize(memory)));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return text;
}

} // namespace zv::win32

using namespace zv::win32;

// The flags are not read. The size becomes the vector's length, which is what GlobalSize answers.
HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
    auto block = std::make_unique<std::vector<char>>(bytes, '\0');
    // A handle for an empty block must still be distinct and non-null.
    HGLOBAL handle = block.get();
    GlobalBlocks& g = globals();
    std::lock_guard lock(g.mutex);
    g.blocks.emplace(handle, std::move(block));
    return handle;
}

LPVOID GlobalLock(HGLOBAL memory) {
    std::vector<char>* block = findBlock(memory);
    if (block == nullptr) return nullptr;
    // An empty block has no bytes to point at, so locking it answers null even though the handle
    // is valid.
    return block->empty() ? nullptr : block->data();
}

// No lock count is kept; unlocking only checks that the handle is live.
BOOL GlobalUnlock(HGLOBAL memory) { return findBlock(memory) != nullptr ? TRUE : FALSE; }

std::size_t GlobalSize(HGLOBAL memory) {
    std::vector<char>* block = findBlock(memory);
    return block != nullptr ? block->size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    GlobalBlocks& g = globals();
    std::lock_guard lock(g.mutex);
    // Null comes back on success and for a null handle; an unknown handle comes back unchanged.
    return g.blocks.erase(memory) > 0 || memory == nullptr ? nullptr : memory;
}

// The owning thread may open again, while another thread is refused until CloseClipboard. The
// backend is told only after the mutex is released.
BOOL OpenClipboard(HWND) {
    {
        Clipboard& c = clipboard();
        std::lock_guard lock(c.mutex);
        if (c.openThread != 0 && c.openThread != ThisThread()) return FALSE;
        c.openThread = ThisThread();
        c.changed = false;
    }
    CurrentBackend().ClipboardWillBeRead();
    return TRUE;
}

// Only the opening thread may close. The backend hears ClipboardChanged only when data was emptied
// or set while the clipboard was open.
BOOL CloseClipboard() {
    bool changed;
    {
        Clipboard& c = clipboard();
        std::lock_guard lock(c.mutex);
        if (c.openThread != ThisThread()) return FALSE;
        c.openThread = 0;
        changed = c.changed;
    }
    if (changed) CurrentBackend().ClipboardChanged();
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!openHere()) return FALSE;
    emptyFormats();
    return TRUE;
}

// The block must be live and becomes the clipboard's: it is freed when replaced or emptied, so the
// caller must not free it after success.
HANDLE SetClipboardData(UINT format, HANDLE memory) {
    if (!openHere() || findBlock(memory) == nullptr) return nullptr;
    HGLOBAL replaced = nullptr;
    {
        Clipboard& c = clipboard();
        std::lock_guard lock(c.mutex);
        // The other text format would now be stale.
        if (format == CF_TEXT || format == CF_UNICODETEXT) {
            const UINT other = format == CF_TEXT ? CF_UNICODETEXT : CF_TEXT;
            if (const auto found = c.formats.find(other); found != c.formats.end()) {
                // This GlobalFree takes the block table's mutex while the clipboard mutex is held;
                // emptyFormats avoids holding both.
                GlobalFree(found->second);
                c.formats.erase(found);
            }
        }
        HGLOBAL& slot = c.formats[format];
        replaced = slot;
        slot = memory;
        c.changed = true;
    }
    // Setting the same handle again for a format keeps it, instead of freeing what is now stored.
    if (replaced != nullptr && replaced != memory) GlobalFree(replaced);
    return memory;
}

// The handle stays owned by the clipboard. A missing text format is made from the other one on
// demand.
HANDLE GetClipboardData(UINT format) {
    if (!openHere()) return nullptr;
    {
        Clipboard& c = clipboard();
        std::lock_guard lock(c.mutex);
        const auto found = c.formats.find(format);
        if (found != c.formats.end()) return found->second;
    }
    if (format == CF_TEXT || format == CF_UNICODETEXT) return synthesize(format);
    return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    // No open clipboard is needed. As in OpenClipboard, the backend is told before the map is
    // read.
    CurrentBackend().ClipboardWillBeRead();
    Clipboard& c = clipboard();
    std::lock_guard lock(c.mutex);
    if (c.formats.count(format) > 0) return TRUE;
    if (format == CF_TEXT) return c.formats.count(CF_UNICODETEXT) > 0 ? TRUE : FALSE;
    if (format == CF_UNICODETEXT) return c.formats.count(CF_TEXT) > 0 ? TRUE : FALSE;
    return FALSE;
}

// No open clipboard is needed and no ClipboardChanged is sent. The text is stored as CF_TEXT with
// its terminator, and a null text stores a single zero byte.
void zvPutClipboardText(const char* text) {
    const std::string bytes = text != nullptr ? text : "";
    emptyFormats();
    HGLOBAL memory = GlobalAlloc(GHND, bytes.size() + 1);
    std::memcpy(GlobalLock(memory), bytes.c_str(), bytes.size() + 1);
    Clipboard& c = clipboard();
    std::lock_guard lock(c.mutex);
    c.formats[CF_TEXT] = memory;
}

// CP_ACP is treated the same as UTF-8. A negative length counts and converts the terminator, so
// the answer includes it; an explicit length adds none.
int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int length, LPSTR out, int size, LPCSTR, BOOL* usedDefault) {
    if (usedDefault != nullptr) *usedDefault = FALSE;
    if (text == nullptr || (codePage != CP_UTF8 && codePage != CP_ACP) || size < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::size_t count = 0;
    if (length < 0) {
        while (text[count] != 0) ++count;
        ++count; // with the terminator
    } else {
        count = static_cast<std::size_t>(length);
    }
    std::string encoded;
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x1F600,
        // which is written as four bytes.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD; // a lone surrogate
        }
        // U+00E9 becomes C3 A9, and a lone surrogate's U+FFFD becomes EF BF BD.
        if (c < 0x80) {
            encoded.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            encoded.push_back(static_cast<char>(0xC0 | (c >> 6)));
            encoded.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            encoded.push_back(static_cast<char>(0xE0 | (c >> 12)));
            encoded.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            encoded.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            encoded.push_back(static_cast<char>(0xF0 | (c >> 18)));
            encoded.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            encoded.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            encoded.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    // The count must fit an int; otherwise the answer is 0.
    if (encoded.size() > 0x7FFFFFFF) return 0;
    // A size of 0 asks only for the needed byte count, and out is not touched.
    if (size == 0) return static_cast<int>(encoded.size());
    if (out == nullptr || encoded.size() > static_cast<std::size_t>(size)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(out, encoded.data(), encoded.size());
    return static_cast<int>(encoded.size());
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR out, int size) {
    if (text == nullptr || (codePage != CP_UTF8 && codePage != CP_ACP) || size < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Each malformed sequence becomes one U+FFFD, and code points above 0xFFFF become a surrogate
    // pair, so the answer counts WCHARs rather than characters.
    const std::size_t count = length < 0 ? std::strlen(text) + 1 : static_cast<std::size_t>(length);
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto* end = p + count;
    std::u16string decoded;
    while (p < end) {
        char32_t c = 0;
        if (!decodeUtf8(p, end, c)) c = 0xFFFD;
        if (c >= 0x10000) {
            decoded.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            decoded.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            decoded.push_back(static_cast<char16_t>(c));
        }
    }
    if (decoded.size() > 0x7FFFFFFF) return 0;
    // As in WideCharToMultiByte, a size of 0 only measures, and a buffer that is too small gets
    // nothing and answers 0.
    if (size == 0) return static_cast<int>(decoded.size());
    if (out == nullptr || decoded.size() > static_cast<std::size_t>(size)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(out, decoded.data(), decoded.size() * sizeof(WCHAR));
    return static_cast<int>(decoded.size());
}
