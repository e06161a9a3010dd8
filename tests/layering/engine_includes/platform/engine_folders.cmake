# A two-folder engine for the include checks.
set(PLATFORM_FOLDERS low high)
set(PLATFORM_LOW_API_FILES low.h)
set(PLATFORM_HIGH_API_FILES high.h)
