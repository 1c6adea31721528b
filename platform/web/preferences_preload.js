// Before the module's main runs: reads every committed preference from IndexedDB, so that the
// engine's store (indexed_db_store.h) can hand them over at once. Leaves Module.srPreferences
// = {db, records} or {error}; the page starts either way.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  addRunDependency("srPreferences");
  const done = (result) => {
    Module.srPreferences = result;
    removeRunDependency("srPreferences");
  };
  let request;
  try {
    request = indexedDB.open("splash-rider", 1);
  } catch (e) {
    done({error: String(e)});
    return;
  }
  request.onupgradeneeded = () => request.result.createObjectStore("preferences");
  request.onerror = () => done({error: String(request.error)});
  request.onblocked = () => done({error: "the database is held open by an older page"});
  request.onsuccess = () => {
    const db = request.result;
    const records = {};
    let transaction;
    try {
      transaction = db.transaction("preferences", "readonly");
    } catch (e) {
      done({error: String(e)});
      return;
    }
    const cursor = transaction.objectStore("preferences").openCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (!at) return;
      records[at.key] = at.value;
      at.continue();
    };
    transaction.oncomplete = () => done({db, records});
    transaction.onerror = () => done({error: String(transaction.error)});
  };
});
