#pragma once
// The model's growable arrays. Their growth is observable (capacity after each append),
// so it follows a fixed rule instead of std::vector's: the first allocation is exactly the
// size asked for; later growth is by the step, or with step 0 by size/8 clamped to 4..1024.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

template <class T>
class VTRArray {
 public:
  VTRArray() = default;
  VTRArray(const VTRArray&) = delete;
  VTRArray& operator=(const VTRArray&) = delete;

  std::int32_t GetSize() const { return m_nSize; }
  std::int32_t GetCount() const { return m_nSize; }
  std::int32_t GetMaxSize() const { return m_nMaxSize; }
  std::int32_t GetGrowBy() const { return m_nGrowBy; }

  void SetSize(std::int32_t nNewSize, std::int32_t nGrowBy = -1) {
    if (nGrowBy != -1) m_nGrowBy = nGrowBy;
    if (nNewSize <= 0) {
      Free();
      return;
    }
    if (!m_pData) {
      m_pData = std::make_unique<T[]>(nNewSize);
      m_nSize = m_nMaxSize = nNewSize;
      return;
    }
    if (nNewSize <= m_nMaxSize) {
      for (std::int32_t i = nNewSize; i < m_nSize; ++i) m_pData[i] = T();  // cut off
      m_nSize = nNewSize;
      return;
    }
    std::int32_t step = m_nGrowBy;
    if (step == 0) {
      step = m_nSize / 8;
      step = step < 4 ? 4 : step > 1024 ? 1024 : step;
    }
    std::int32_t nNewMax = m_nMaxSize + step > nNewSize ? m_nMaxSize + step : nNewSize;
    auto pNew = std::make_unique<T[]>(nNewMax);
    for (std::int32_t i = 0; i < m_nSize; ++i) pNew[i] = std::move(m_pData[i]);
    m_pData = std::move(pNew);
    m_nSize = nNewSize;
    m_nMaxSize = nNewMax;
  }

  void SetAtGrow(std::int32_t nIndex, T value) {
    if (nIndex >= m_nSize) SetSize(nIndex + 1, -1);
    m_pData[nIndex] = std::move(value);
  }

  std::int32_t Add(T value) {
    std::int32_t n = m_nSize;
    SetAtGrow(n, std::move(value));
    return n;
  }

  // Moves the tail down; the storage never shrinks.
  void RemoveAt(std::int32_t nIndex, std::int32_t nCount = 1) {
    for (std::int32_t i = nIndex; i + nCount < m_nSize; ++i) m_pData[i] = std::move(m_pData[i + nCount]);
    for (std::int32_t i = m_nSize - nCount; i < m_nSize; ++i) m_pData[i] = T();
    m_nSize -= nCount;
  }

  void Free() {
    m_pData.reset();
    m_nSize = m_nMaxSize = 0;
  }

  T GetAt(std::int32_t nIndex) const { return m_pData[nIndex]; }
  // The first index that holds the value; -1 when none does.
  std::int32_t IndexOf(const T& value) const {
    for (std::int32_t i = 0; i < m_nSize; ++i)
      if (m_pData[i] == value) return i;
    return -1;
  }
  T& operator[](std::int32_t nIndex) { return m_pData[nIndex]; }
  const T& operator[](std::int32_t nIndex) const { return m_pData[nIndex]; }

  T* begin() { return m_pData.get(); }
  T* end() { return m_pData.get() + m_nSize; }
  const T* begin() const { return m_pData.get(); }
  const T* end() const { return m_pData.get() + m_nSize; }

 private:
  std::unique_ptr<T[]> m_pData;
  std::int32_t m_nSize = 0;
  std::int32_t m_nMaxSize = 0;
  std::int32_t m_nGrowBy = 0;
};

// Pointers only; the array never owns what they point at.
template <class T>
using VTRPtrArray = VTRArray<T*>;
using VTRStringArray = VTRArray<std::string>;
