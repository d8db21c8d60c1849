/*
 * Implements the string operations over a std::wstring. Constructors, assignment, appends,
 * comparisons and inserts all treat a null text pointer as an empty string. The extraction and
 * insert methods clamp positions and counts into the string's range, and searches return -1 when
 * nothing matches. Formatting grows a buffer until the text fits, and GetBuffer with ReleaseBuffer
 * lets a system call write straight into the string.
 */
#include "framework/String.h"

#include <algorithm>
#include <cwctype>
#include <vector>

// A null pointer empties the string instead of being read.
CString& CString::operator=(const wchar_t* text) {
    m_str = text ? text : L"";
    return *this;
}

CString& CString::operator+=(const CString& other) {
    m_str += other.m_str;
    return *this;
}

CString& CString::operator+=(const wchar_t* text) {
    if (text)
        m_str += text;
    return *this;
}

CString& CString::operator+=(wchar_t ch) {
    m_str += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const wchar_t* b) {
    CString result(a);
    result += b;
    return result;
}

CString operator+(const wchar_t* a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}

// Returns wcscmp's sign, comparing a null pointer as an empty string, so an empty CString compares
// equal to null.
int CString::Compare(const wchar_t* other) const {
    return wcscmp(m_str.c_str(), other ? other : L"");
}

int CString::CompareNoCase(const wchar_t* other) const {
    return _wcsicmp(m_str.c_str(), other ? other : L"");
}

void CString::Format(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

// Each attempt gets its own va_copy because _vsnwprintf consumes the list it is given. The size
// passed is one less than the buffer, so a text of exactly buffer size minus one counts as not
// fitting. Example: a 300-character result fails at 256 and fits at 512. Doubling stops once a
// buffer of 2^27 characters still fails, and the string is then left empty.
void CString::FormatV(const wchar_t* format, va_list args) {
    if (!format) {
        m_str.clear();
        return;
    }
    // Grow until the whole text fits; _vsnwprintf reports a cut text as -1.
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        int written = _vsnwprintf(buffer.data(), buffer.size() - 1, format, copy);
        va_end(copy);
        if (written >= 0 && static_cast<size_t>(written) < buffer.size() - 1) {
            m_str.assign(buffer.data(), static_cast<size_t>(written));
            return;
        }
        if (buffer.size() > (1u << 26)) {
            m_str.clear();
            return;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The resource text is not null-terminated, so the returned length decides how much is copied.
// GetModuleHandleW(nullptr) means the table is read from the executable.
BOOL CString::LoadString(UINT id) {
    const wchar_t* resource = nullptr;
    // With a zero length the call hands out a pointer into the read-only resource itself.
    int length =
        ::LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&resource), 0);
    if (length <= 0 || !resource) {
        m_str.clear();
        return FALSE;
    }
    m_str.assign(resource, static_cast<size_t>(length));
    return TRUE;
}

// Example: Left(10) on "abc" gives "abc", and Left(-1) gives "".
CString CString::Left(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_str.substr(0, static_cast<size_t>(count)));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

// The first position is clamped before the count, so the count cannot run past the end. Example:
// Mid(3, 10) on "hello" gives "lo", and Mid(9) gives "".
CString CString::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_str.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

// Example: Right(2) on "hello" starts at 5 - 2 = 3 and gives "lo".
CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_str.substr(m_str.size() - static_cast<size_t>(count)));
}

// A start equal to the length is allowed and finds nothing, returning -1.
int CString::Find(wchar_t ch, int start) const {
    if (start < 0 || start > GetLength())
        return -1;
    size_t pos = m_str.find(ch, static_cast<size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const wchar_t* sub, int start) const {
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t pos = m_str.find(sub, static_cast<size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const {
    size_t pos = m_str.rfind(ch);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

// An empty oldText returns 0 at once, because it would match everywhere without end. Each search
// resumes after the text just inserted, so replacements are never scanned again. Example:
// replacing "a" with "aa" in "aa" gives "aaaa" and returns 2.
int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
    if (!oldText || !*oldText)
        return 0;
    const std::wstring from(oldText);
    const std::wstring to(newText ? newText : L"");
    int count = 0;
    for (size_t pos = m_str.find(from); pos != std::wstring::npos;
         pos = m_str.find(from, pos + to.size())) {
        m_str.replace(pos, from.size(), to);
        ++count;
    }
    return count;
}

// Returns the number of characters removed, found from the length before and after.
int CString::Remove(wchar_t ch) {
    size_t before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(before - m_str.size());
}

void CString::Insert(int index, const wchar_t* text) {
    index = std::clamp(index, 0, GetLength());
    m_str.insert(static_cast<size_t>(index), text ? text : L"");
}

// A count past the end erases to the end, since std::wstring::erase caps it. An index out of range
// or a count of zero or less changes nothing.
void CString::Delete(int index, int count) {
    if (index < 0 || index >= GetLength() || count <= 0)
        return;
    m_str.erase(static_cast<size_t>(index), static_cast<size_t>(count));
}

CString& CString::TrimLeft() {
    auto first = std::find_if(m_str.begin(), m_str.end(), [](wchar_t c) { return !iswspace(c); });
    m_str.erase(m_str.begin(), first);
    return *this;
}

// The reverse iterator's base is one past the last non-space character. A string of only spaces
// becomes empty.
CString& CString::TrimRight() {
    auto last = std::find_if(m_str.rbegin(), m_str.rend(), [](wchar_t c) { return !iswspace(c); });
    m_str.erase(last.base(), m_str.end());
    return *this;
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

// Converts character by character with towupper, so the length never changes.
void CString::MakeUpper() {
    std::transform(m_str.begin(), m_str.end(), m_str.begin(),
                   [](wchar_t c) { return towupper(c); });
}

void CString::MakeLower() {
    std::transform(m_str.begin(), m_str.end(), m_str.begin(),
                   [](wchar_t c) { return towlower(c); });
}

// Grows the string to minLength but never shrinks it. The pointer stays valid only until the
// string next changes length.
wchar_t* CString::GetBuffer(int minLength) {
    if (minLength > GetLength())
        m_str.resize(static_cast<size_t>(minLength));
    return m_str.data();
}

// Without a length, the text is cut at the first null that the writer left. The string is never
// grown. Example: GetBuffer(10) followed by a call that writes "ab" ends with length 2.
void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0)
        newLength = static_cast<int>(wcsnlen(m_str.c_str(), m_str.size()));
    m_str.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}
