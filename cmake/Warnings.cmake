# Warnings and sanitizers for our own targets only.
option(KITCHORA_WERROR "Treat warnings in our own code as errors" OFF)

function(kitchora_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(KITCHORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(KITCHORA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Sanitizers must be on the link line of every executable that links a sanitized library.
function(kitchora_executable target)
  kitchora_target(${target})
  if(KITCHORA_SANITIZE)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
