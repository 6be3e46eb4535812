#pragma once

#include <cassert>
#include <climits>
#include <cstdlib>
#include <new>
#include <type_traits>

// Compare function of sort and the searches, as for qsort and bsearch: the
// addresses of two elements (for a search the key's address comes first),
// answering a negative number, 0 or a positive number.
typedef int (*qoCompareFunc)(const void* a, const void* b);

// The storage of a list: the element block, the count and the capacity.
// The element is T itself: a pointer keeps its full width, an integer its
// own. Value elements (qoStrList.h) work the same way: every capacity slot is
// a default-constructed element, written by assignment, and a slot beyond the
// count keeps whatever it last held until the block is freed.
// Indexes are not checked: 0 <= i < count (for inserts i <= count), n >= 0
// and i + n <= count are the caller's to keep.
template <class T>
class qoPtrArray {
public:
  qoPtrArray() : m_items(nullptr), m_count(0), m_capacity(0) {}
  // Copies go through assign, which can report a failed allocation.
  qoPtrArray(const qoPtrArray&) = delete;
  qoPtrArray& operator=(const qoPtrArray&) = delete;

  virtual ~qoPtrArray() { delete[] m_items; }

  // Beyond the capacity the block grows to n + 2 * capacity elements, so
  // repeated appends are amortised linear; a smaller n keeps the block.
  // False, with nothing changed, when the new block cannot be allocated.
  virtual bool setCount(int n) {
    assert(n >= 0);
    if (n > m_capacity) {
      long long wanted = (long long)n + 2LL * m_capacity;
      int capacity = wanted > INT_MAX ? INT_MAX : (int)wanted;
      T* block = new (std::nothrow) T[capacity]();
      if (!block) return false;
      for (int k = 0; k < m_count; ++k) block[k] = m_items[k];
      delete[] m_items;
      m_items = block;
      m_capacity = capacity;
    }
    m_count = n;
    return true;
  }

  // Frees the block (destroying value elements); count and capacity 0.
  virtual bool clear() {
    delete[] m_items;
    m_items = nullptr;
    m_count = 0;
    m_capacity = 0;
    return true;
  }

  virtual int count() const { return m_count; }
  virtual int capacity() const { return m_capacity; }

  virtual T get(int i) const {
    assert(i >= 0 && i < m_count);
    return m_items[i];
  }

  // Valid until the next operation that grows or frees the block.
  virtual T* at(int i) const {
    assert(i >= 0 && i < m_count);
    return m_items + i;
  }

  virtual bool assign(const qoPtrArray& other) {
    if (&other == this) return true;
    if (!setCount(other.m_count)) return false;
    for (int k = 0; k < m_count; ++k) m_items[k] = other.m_items[k];
    return true;
  }

  virtual bool appendAll(const qoPtrArray& other) {
    // Read other's count first: other may be this storage.
    int n = other.m_count;
    int start = m_count;
    if (!setCount(start + n)) return false;
    for (int k = 0; k < n; ++k) m_items[start + k] = other.m_items[k];
    return true;
  }

  virtual bool append(T item) {
    if (!setCount(m_count + 1)) return false;
    m_items[m_count - 1] = item;
    return true;
  }

  virtual bool insertAll(int i, const qoPtrArray& other) {
    assert(i >= 0 && i <= m_count);
    if (&other == this) {
      // The move below would overwrite the source: insert a copy.
      qoPtrArray copy;
      return copy.assign(*this) && insertAll(i, copy);
    }
    int n = other.m_count;
    int old = m_count;
    if (!setCount(old + n)) return false;
    for (int k = old - 1; k >= i; --k) m_items[k + n] = m_items[k];
    for (int k = 0; k < n; ++k) m_items[i + k] = other.m_items[k];
    return true;
  }

  // i = count appends.
  virtual bool insert(int i, T item) {
    assert(i >= 0 && i <= m_count);
    int old = m_count;
    if (!setCount(old + 1)) return false;
    for (int k = old - 1; k >= i; --k) m_items[k + 1] = m_items[k];
    m_items[i] = item;
    return true;
  }

  virtual bool removeRange(int i, int n) {
    assert(i >= 0 && n >= 0 && i + n <= m_count);
    for (int k = i; k + n < m_count; ++k) m_items[k] = m_items[k + n];
    m_count -= n;
    return true;
  }

  virtual T removeAt(int i) {
    assert(i >= 0 && i < m_count);
    T removed = m_items[i];
    for (int k = i; k + 1 < m_count; ++k) m_items[k] = m_items[k + 1];
    --m_count;
    return removed;
  }

  virtual bool resize(int n) { return setCount(n); }

  virtual bool keepLast(int n) {
    assert(n >= 0 && n <= m_count);
    return keepRange(m_count - n, n);
  }

  virtual bool keepRange(int i, int n) {
    assert(i >= 0 && n >= 0 && i + n <= m_count);
    for (int k = 0; k < n; ++k) m_items[k] = m_items[i + k];
    m_count = n;
    return true;
  }

  virtual bool dropFirst(int n) {
    assert(n >= 0 && n <= m_count);
    return keepRange(n, m_count - n);
  }

  // Not stable: elements that compare equal may change order.
  virtual bool sort(qoCompareFunc compare) {
    if (m_count < 2) return true;
    if constexpr (std::is_trivially_copyable<T>::value) {
      std::qsort(m_items, m_count, sizeof(T), compare);
    } else {
      // qsort moves bytes, which would break objects that own memory;
      // a heap sort exchanges them with their own copy and assignment.
      heapSort(compare);
    }
    return true;
  }

  // The elements must be sorted by the same compare function; among equal
  // elements any one may be found. None when no element matches.
  virtual T* bsearch(T key, qoCompareFunc compare) const {
    if (m_count == 0) return nullptr;
    return static_cast<T*>(std::bsearch(&key, m_items, m_count, sizeof(T), compare));
  }

  // On a hit copies the element to *out; otherwise leaves *out as it was.
  virtual bool findSorted(T* out, T key, qoCompareFunc compare) const {
    T* found = bsearch(key, compare);
    if (!found) return false;
    *out = *found;
    return true;
  }

private:
  T* m_items;
  int m_count;
  int m_capacity;

  static void exchange(T& a, T& b) {
    T kept(a);
    a = b;
    b = kept;
  }

  // Sinks element root of the heap items[0 .. end) to its place.
  void siftDown(int root, int end, qoCompareFunc compare) {
    for (;;) {
      int child = 2 * root + 1;
      if (child >= end) return;
      if (child + 1 < end && compare(m_items + child, m_items + child + 1) < 0) ++child;
      if (compare(m_items + root, m_items + child) >= 0) return;
      exchange(m_items[root], m_items[child]);
      root = child;
    }
  }

  // Stays inside the block whatever the compare function answers.
  void heapSort(qoCompareFunc compare) {
    for (int root = m_count / 2 - 1; root >= 0; --root) siftDown(root, m_count, compare);
    for (int end = m_count - 1; end > 0; --end) {
      exchange(m_items[0], m_items[end]);
      siftDown(0, end, compare);
    }
  }
};

// A list: a small handle that owns one storage. Copies get their own storage
// with the same elements; a list never deletes the objects its elements point
// to (owners use deleteOwnedItems). The operations that answer a new list
// leave this list unchanged.
// "No storage" exists only after a failed allocation; the operations that
// change the list create a storage first, and the others then read as empty.
template <class T>
class qoPtrList {
public:
  typedef qoPtrArray<T> Storage;

  qoPtrList() : m_storage(createStorage()) {}
  qoPtrList(const qoPtrList& other) : m_storage(createStorage()) { assign(other); }
  qoPtrList& operator=(const qoPtrList& other) { return assign(other); }

protected:
  virtual Storage* nullStorage() const { return nullptr; }
  // None when the allocation fails.
  virtual Storage* createStorage() const { return new (std::nothrow) Storage(); }
  // Deletes s (unless none) and answers none, to be stored in its place.
  virtual Storage* releaseStorage(Storage* s) {
    if (s != nullStorage()) delete s;
    return nullStorage();
  }

public:
  virtual ~qoPtrList() { m_storage = releaseStorage(m_storage); }

  // Exchanges the storages of two lists of one type: no element is copied
  // and nothing is allocated.
  void swapWith(qoPtrList& other) {
    Storage* storage = m_storage;
    m_storage = other.m_storage;
    other.m_storage = storage;
  }

  virtual bool setCount(int n) { return hasStorage() && m_storage->setCount(n); }
  virtual bool clear() { return !hasStorage() || m_storage->clear(); }
  virtual int count() const { return hasStorage() ? m_storage->count() : 0; }
  virtual T get(int i) const { return *at(i); }
  // Valid until the next operation that grows or frees the list's block.
  virtual T* at(int i) const { return m_storage->at(i); }
  virtual T first() const { return get(0); }
  virtual T last() const { return get(count() - 1); }

  // These three answer this list itself rather than a copy of it: a copy
  // per call would make a run of appends quadratic. Callers that keep the
  // result still get their own copy.
  virtual qoPtrList& assign(const qoPtrList& other) {
    if (&other == this || !ensureStorage()) return *this;
    if (other.hasStorage()) {
      m_storage->assign(*other.m_storage);
    } else {
      m_storage->setCount(0);
    }
    return *this;
  }

  virtual qoPtrList& appendAll(const qoPtrList& other) {
    if (ensureStorage() && other.hasStorage()) m_storage->appendAll(*other.m_storage);
    return *this;
  }

  virtual qoPtrList& append(T item) {
    if (ensureStorage()) m_storage->append(item);
    return *this;
  }

  virtual qoPtrList concatenated(const qoPtrList& other) const {
    qoPtrList result(*this);
    result.appendAll(other);
    return result;
  }

  virtual qoPtrList appended(T item) const {
    qoPtrList result(*this);
    result.append(item);
    return result;
  }

  virtual bool insertAll(int i, const qoPtrList& other) {
    if (!ensureStorage()) return false;
    if (!other.hasStorage()) return true;
    return m_storage->insertAll(i, *other.m_storage);
  }

  virtual bool insert(int i, T item) { return ensureStorage() && m_storage->insert(i, item); }
  virtual bool removeRange(int i, int n) { return ensureStorage() && m_storage->removeRange(i, n); }
  // The list must not be empty.
  virtual T removeAt(int i) { return ensureStorage() ? m_storage->removeAt(i) : T(); }

  virtual qoPtrList insertedAll(int i, const qoPtrList& other) const {
    qoPtrList result(*this);
    result.insertAll(i, other);
    return result;
  }

  virtual qoPtrList inserted(int i, T item) const {
    qoPtrList result(*this);
    result.insert(i, item);
    return result;
  }

  virtual qoPtrList removedRange(int i, int n) const {
    qoPtrList result(*this);
    result.removeRange(i, n);
    return result;
  }

  // The first n elements when n <= count; beyond the count new slots are
  // zero (or default-constructed values).
  virtual qoPtrList resized(int n) const {
    qoPtrList result(*this);
    if (result.hasStorage()) result.m_storage->resize(n);
    return result;
  }

  virtual qoPtrList lastN(int n) const {
    qoPtrList result(*this);
    if (result.hasStorage()) result.m_storage->keepLast(n);
    return result;
  }

  virtual qoPtrList range(int i, int n) const {
    qoPtrList result(*this);
    if (result.hasStorage()) result.m_storage->keepRange(i, n);
    return result;
  }

  virtual qoPtrList fromIndex(int i) const {
    qoPtrList result(*this);
    if (result.hasStorage()) result.m_storage->dropFirst(i);
    return result;
  }

  virtual bool sort(qoCompareFunc compare) { return ensureStorage() && m_storage->sort(compare); }

  virtual T* bsearch(T key, qoCompareFunc compare) {
    return ensureStorage() ? m_storage->bsearch(key, compare) : nullptr;
  }

  virtual bool findSorted(T* out, T key, qoCompareFunc compare) {
    return ensureStorage() && m_storage->findSorted(out, key, compare);
  }

private:
  Storage* m_storage;

  bool hasStorage() const { return m_storage != nullStorage(); }

  bool ensureStorage() {
    if (!hasStorage()) m_storage = createStorage();
    return hasStorage();
  }
};

// The one body of the owning classes' virtual deleteOwnedItems: deletes
// every element the list owns (null elements are skipped) and empties the
// list; answers true. An owner calls it as ::deleteOwnedItems(items), since
// its own member of that name hides this one.
template <class T>
bool deleteOwnedItems(qoPtrList<T*>& list) {
  static_assert(sizeof(T) > 0, "deleting needs the element's complete type");
  // The count is read anew on every step: a destructor may change the list.
  for (int i = 0; i < list.count(); ++i) {
    T* item = list.get(i);
    // Emptied first, so no destructor finds an object already being deleted.
    *list.at(i) = nullptr;
    delete item;
  }
  return list.clear();
}
