# Our own code builds with high warnings treated as errors.
function(jostlebar_strict_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-qual
    -Wimplicit-fallthrough -Wundef -Werror)
endfunction()
