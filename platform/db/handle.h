/* Database handle that the host hands to a plug-in library. Plain C: shared by host and libraries. */
#ifndef QUADREL_PLATFORM_DB_HANDLE_H
#define QUADREL_PLATFORM_DB_HANDLE_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QuadrelDatabaseHandle {
    const char* engine;   /* "sqlite" */
    void* native;         /* sqlite3* owned by the host */
    const char* session;  /* database session name, "Default" */
} QuadrelDatabaseHandle;

#ifdef __cplusplus
}
#endif

#endif
